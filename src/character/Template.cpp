// Copying an outfit and dressing a body in it.
#include "character/BodyController.h"
#include "character/ModelSupport.h"
#include "data/PlayerRecords.h"

namespace {
// Pictures of the generic categories that an outfit's UnitList may leave empty.
constexpr const char* ClearedFirst[] = {"Faces/Decoration", "Faces/Cheek",       "Faces/Glasses",  "Clothes/Socks",
                                        "Clothes/Shoes",    "Ornaments/Ear",     "Ornaments/Head", "Ornaments/Neck",
                                        "Ornaments/Hand",   "Ornaments/Monster", "Ornaments/Tail"};

// Loads the model, or resets the slot it would fill.
template <class Model>
void LoadOrReset(const std::shared_ptr<Model>& model, GameObject& body, const char* slot) {
    if (model) model->Load(body);
    else ModelSupport::Controller().ResetSlot(&ModelSupport::SlotOf(body, slot));
}

template <class Model>
void LoadOrClear(const std::shared_ptr<Model>& model, GameObject& body, const char* slot) {
    if (model) model->Load(body);
    else ModelSupport::Controller().ClearSlot(&ModelSupport::SlotOf(body, slot));
}
}

Template Template::Clone() const { return *this; }

// The order is fixed: the garment models clear and fill neighbouring slots.
void Template::Load(GameObject& body, GameObject* backgroundImage) const {
    BodyController& controller = ModelSupport::Controller();
    for (const char* slot : ClearedFirst) controller.ClearSlot(&ModelSupport::SlotOf(body, slot));
    for (const auto& unit : ItemsOf(UnitList))
        if (unit) unit->Load(body);
    // Skin, eyes and bangs are always set in a sound outfit; a damaged one shows the first skin
    // colour and empty eyes and bangs.
    if (Skin) Skin->Load(body);
    else controller.Dye(PropAssets::LoadColorLump(std::string(DefaultSkinLump)), &ModelSupport::SlotOf(body, "Faces/Skin"));
    LoadOrReset(Eye, body, "Faces/Eye");
    LoadOrReset(Bang, body, "Hair/Bangs");
    if (backgroundImage && Background) Background->Load(*backgroundImage);
    LoadOrReset(Back, body, "Hair/Back");
    LoadOrReset(Other, body, "Hair/Other");
    LoadOrClear(Upper, body, "Clothes/Upper");
    LoadOrClear(Lower, body, "Clothes/Lower");
    LoadOrClear(Pants, body, "Clothes/Pants");
    LoadOrClear(Dress, body, "Clothes/Dress");
    // The skin's Load above has already coloured the arms.
    if (Outer) Outer->LoadWithoutSkin(body);
    else OuterModel().UnloadFromTemplate(body);
}
