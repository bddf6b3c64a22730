/*
 * Dresses the eye slot in one of two ways chosen by ResType: layered compositions dyed per side,
 * or one flat picture per side. The outfit methods store a copy of the model or put a blank one in
 * its place.
 */
#include "character/BodyController.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

void PropDressing::Load(const EyeModel& model, GameObject& body) const {
    BodyController& controller = ModelSupport::Controller();
    GameObject& slot = ModelSupport::CategorySlot(body, model.Category);
    if (model.ResType == "Composition") {
        // Each side is drawn by its layers, so the sides' own pictures go.
        controller.ChangeComposition(SpriteList(2), &slot);
        // All four records are loaded before either side gets its layers, so a missing one throws
        // before the eyes are half changed.
        const auto left = PropAssets::LoadComposition(model.LeftEyePath);
        const auto right = PropAssets::LoadComposition(model.RightEyePath);
        const auto leftColor = PropAssets::LoadEyeColorLump(model.LeftColor);
        const auto rightColor = PropAssets::LoadEyeColorLump(model.RightColor);
        controller.ChangeEyeComposition(left, "LeftEye", &slot);
        controller.ChangeEyeComposition(right, "RightEye", &slot);
        controller.DyeEye(leftColor, "LeftEye", &slot);
        controller.DyeEye(rightColor, "RightEye", &slot);
        return;
    }
    // Any ResType other than "Composition" arrives here, an unset one included. A side without a
    // path is given a null sprite.
    controller.ResetSlot(&slot);
    controller.ChangeSprite(PropAssets::LoadSprite(model.LeftEyePath), &ModelSupport::SlotOf(slot, "LeftEye"));
    controller.ChangeSprite(PropAssets::LoadSprite(model.RightEyePath), &ModelSupport::SlotOf(slot, "RightEye"));
}

void PropDressing::Unload(const EyeModel&, GameObject&) const {}

void PropDressing::AddToTemplate(const EyeModel& model, Template& tmpl) const { tmpl.Eye = CopyOf(model); }

// A blank model rather than null, so the outfit's Eye still points to an object after removal.
void PropDressing::RemoveFromTemplate(const EyeModel&, Template& tmpl) const { tmpl.Eye = std::make_shared<EyeModel>(); }
