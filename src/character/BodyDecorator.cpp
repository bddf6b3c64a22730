/*
 * Dresses the controller's current body at start and keeps the outfit worn in BodyTemplate. An
 * initial body takes the last saved outfit, any other a clone of the initial one. dressed is set
 * only after Load has run on a body, which lets BodyController tell a worn outfit from one merely
 * held.
 */
#include "character/BodyDecorator.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/models/ModelSupport.h"
#include "data/DataManager.h"
#include "platform/io/JsonRecord.h"

void BodyDecorator::Start() {
    Body = gameObject();
    if (IsInitial) {
        LoadTemplate(ModelSupport::Data().LateTemplate);
        return;
    }
    BodyController& controller = ModelSupport::Controller();
    Template outfit = ModelSupport::Data().InitialTemplate.Clone();
    // The clone takes the background now in use, so the outfit kept for this body names it.
    outfit.Background = controller.CurrentBackground;
    if (!controller.Body) {
        BodyTemplate = std::move(outfit);
        return;
    }
    // The scene's background stays as it is.
    BodyTemplate = outfit.Load(*controller.Body, nullptr);
    dressed = true;
}

void BodyDecorator::LoadTemplate(const Template& outfit) {
    BodyController& controller = ModelSupport::Controller();
    // Without a current body the outfit is only stored, and dressed stays as it was.
    if (!controller.Body) {
        BodyTemplate = outfit.Clone();
        return;
    }
    // What is worn is a copy: the outfit given may be this body's own, which loading rewrites.
    BodyTemplate = outfit.Load(*controller.Body, controller.BackgroundTran.Get());
    dressed = true;
    if (controller.BackgroundTran) controller.CurrentBackground = BodyTemplate.Background;
}

void BodyDecorator::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsInitial"] = IsInitial;
    out["IsDressed"] = dressed;
    out["BodyTemplate"] = nlohmann::json::parse(JsonRecord::Write(BodyTemplate).dump());
}
