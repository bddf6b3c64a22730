#include "character/BodyDecorator.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/ModelSupport.h"
#include "data/DataManager.h"
#include "platform/io/JsonRecord.h"

void BodyDecorator::Start() {
    Body = gameObject();
    if (IsInitial) {
        LoadTemplate(ModelSupport::Data().LateTemplate);
        return;
    }
    BodyController& controller = ModelSupport::Controller();
    BodyTemplate = ModelSupport::Data().InitialTemplate.Clone();
    BodyTemplate.Background = controller.CurrentBackground;
    // The scene's background stays as it is.
    if (controller.Body) BodyTemplate.Load(*controller.Body, nullptr);
}

void BodyDecorator::LoadTemplate(const Template& outfit) {
    BodyController& controller = ModelSupport::Controller();
    // A copy first: the outfit given may be this body's own, which loading rewrites.
    Template copy = outfit.Clone();
    if (controller.Body) copy.Load(*controller.Body, controller.BackgroundTran.Get());
    BodyTemplate = std::move(copy);
}

void BodyDecorator::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsInitial"] = IsInitial;
    out["BodyTemplate"] = nlohmann::json::parse(JsonRecord::Write(BodyTemplate).dump());
}
