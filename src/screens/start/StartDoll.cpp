/*
 * Dresses the object it sits on from the stored template and keeps the outfit that the load
 * returns, so Describe reports that one.
 */
#include "screens/start/StartDoll.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/models/ModelSupport.h"
#include "data/DataManager.h"
#include "platform/io/JsonRecord.h"

void StartDoll::Start() {
    BodyController& controller = ModelSupport::Controller();
    worn = ModelSupport::Data().LateTemplate.Load(*gameObject(), controller.BackgroundTran.Get());
}

void StartDoll::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    // The record is written to text and parsed again to turn it into the JSON type that `out`
    // uses.
    out["worn"] = nlohmann::json::parse(JsonRecord::Write(worn).dump());
}
