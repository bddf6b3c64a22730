/*
 * Puts a pair of eyes on a body in one of two ways, chosen by ResType: a "Composition" is built
 * from layers that are then dyed, anything else is one plain sprite per side. The outfit side
 * stores a copy of the model, so later changes to this one do not reach the outfit.
 */
#include "character/BodyController.h"
#include "character/CopyOf.h"
#include "character/ModelSupport.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"

void EyeModel::Load(GameObject& body) const {
    BodyController& controller = ModelSupport::Controller();
    GameObject& slot = ModelSupport::CategorySlot(body, Category);
    if (ResType == "Composition") {
        // Each side is drawn by its layers, so the sides' own pictures go.
        controller.ChangeComposition(SpriteList(2), &slot);
        const auto left = PropAssets::LoadComposition(LeftEyePath);
        const auto right = PropAssets::LoadComposition(RightEyePath);
        const auto leftColor = PropAssets::LoadEyeColorLump(LeftColor);
        const auto rightColor = PropAssets::LoadEyeColorLump(RightColor);
        controller.ChangeEyeComposition(left, "LeftEye", &slot);
        controller.ChangeEyeComposition(right, "RightEye", &slot);
        controller.DyeEye(leftColor, "LeftEye", &slot);
        controller.DyeEye(rightColor, "RightEye", &slot);
        return;
    }
    // The slot may still hold a composed pair, so it is reset before the plain sprites go in.
    controller.ResetSlot(&slot);
    controller.ChangeSprite(PropAssets::LoadSprite(LeftEyePath), &ModelSupport::SlotOf(slot, "LeftEye"));
    controller.ChangeSprite(PropAssets::LoadSprite(RightEyePath), &ModelSupport::SlotOf(slot, "RightEye"));
}

// Leaves the picture alone: the eyes shown stay until another model's Load replaces them.
void EyeModel::Unload(GameObject&) const {}

void EyeModel::AddToTemplate(Template& tmpl) const { tmpl.Eye = CopyOf(*this); }

// Leaves a blank model rather than null.
void EyeModel::RemoveFromTemplate(Template& tmpl) const { tmpl.Eye = std::make_shared<EyeModel>(); }
