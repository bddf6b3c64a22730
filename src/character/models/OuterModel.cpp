// Outer wear comes with an arm pose below "Clothes/Outer/Pose"; the arms always wear the skin's
// colours, and coats whose pose path names "Outer" draw their sleeves over everything.
#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/CopyOf.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/Models.h"
#include "data/PlayerRecords.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr const char* OuterSlot = "Clothes/Outer";
constexpr const char* NormalPose = "Pose/Normal";

void ShowPose(GameObject& outerSlot, const PoseSprites& pose, const char* layer) {
    // The table points at the pose's own sprites, so nothing is copied; `pose` outlives the loop.
    const std::pair<const char*, const std::shared_ptr<Sprite>*> parts[] = {
        {"Pose/Base", &pose.Base}, {"Pose/Line", &pose.Line}, {"Pose/Subline", &pose.Subline}};
    for (const auto& [path, sprite] : parts) {
        SpriteRenderer& renderer = ModelSupport::RendererOf(ModelSupport::SlotOf(outerSlot, path));
        // Set on every call, so that arms raised to "Arm" by one coat return to "Skin" with the
        // next pose. A null sprite in the pose empties its layer.
        renderer.sortingLayerName = layer;
        renderer.sprite = *sprite;
    }
}

void ColourArms(GameObject& outerSlot, const ColorLump& lump) {
    // Base takes the lump's Basic colour and Subline its Line colour; the "Pose/Line" layer is not
    // tinted.
    ModelSupport::RendererOf(ModelSupport::SlotOf(outerSlot, "Pose/Base")).color = PropAssets::ToColor(lump.Basic);
    ModelSupport::RendererOf(ModelSupport::SlotOf(outerSlot, "Pose/Subline")).color = PropAssets::ToColor(lump.Line);
}

// The outfit's skin colour; an outfit without a skin has the first skin colour.
ColorLump SkinLumpOf(const BodyDecorator* decorator) {
    // A missing decorator, a missing skin and a skin without a path all lead to the default lump.
    const auto* skin = decorator ? decorator->BodyTemplate.Skin.get() : nullptr;
    return PropAssets::LoadColorLump(skin && skin->ResPath ? skin->ResPath : NullableString(DefaultSkinLump));
}
}

void PropDressing::LoadWithoutSkin(const OuterModel& model, GameObject& body) const {
    GameObject& slot = ModelSupport::CategorySlot(body, model.Category);
    // Loaded before anything on the body changes, so a missing pose record throws with the old
    // outer wear still intact.
    const PoseSprites pose = PropAssets::LoadPose(model.PosePath);
    Load(static_cast<const UnitModel&>(model), body);
    const bool sleevesInFront = model.PosePath && model.PosePath->find("Outer") != std::string::npos;
    // A pose path such as "Pose/Outer1" gives "Arm", while "Pose/Normal" gives "Skin". The search
    // is case-sensitive.
    ShowPose(slot, pose, sleevesInFront ? "Arm" : "Skin");
}

void PropDressing::Load(const OuterModel& model, GameObject& body) const {
    // The pose has to be in place first; this adds only the arm colours that LoadWithoutSkin
    // leaves untouched.
    LoadWithoutSkin(model, body);
    ColourArms(ModelSupport::CategorySlot(body, model.Category),
               SkinLumpOf(ModelSupport::DecoratorOf(ModelSupport::Controller().Body.Get())));
}

void PropDressing::Unload(const OuterModel& model, GameObject& body) const {
    // Removes the garment through the shared UnitModel overload; the cast keeps this from calling
    // itself.
    Unload(static_cast<const UnitModel&>(model), body);
    GameObject& slot = ModelSupport::SlotOf(body, OuterSlot);
    // The arms are part of the outer slot, so taking the coat off must put the normal pose back or
    // the body would keep the coat's arms. They are then coloured from this body's own outfit.
    ShowPose(slot, PropAssets::LoadPose(NullableString(NormalPose)), "Skin");
    ColourArms(slot, SkinLumpOf(ModelSupport::DecoratorOf(&body)));
}

void PropDressing::UnloadFromTemplate(const OuterModel&, GameObject& body) const {
    GameObject& slot = ModelSupport::SlotOf(body, OuterSlot);
    ModelSupport::Controller().ClearSlot(&slot);
    // Unlike Unload, this does not recolour the arms: the renderers keep the colours they had.
    ShowPose(slot, PropAssets::LoadPose(NullableString(NormalPose)), "Skin");
}

void PropDressing::AddToTemplate(const OuterModel& model, Template& tmpl) const { tmpl.Outer = CopyOf(model); }

// Null stands for no outer wear; there is no initial piece to restore.
void PropDressing::RemoveFromTemplate(const OuterModel&, Template& tmpl) const { tmpl.Outer.reset(); }
