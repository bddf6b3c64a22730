// Dressing a body in an outfit.
#include <string>

#include "character/BodyController.h"
#include "character/models/ModelSupport.h"
#include "character/models/PropDressing.h"
#include "data/PlayerRecords.h"
#include "platform/core/Debug.h"

namespace {
// Pictures of the generic categories that an outfit's UnitList may leave empty.
constexpr const char* ClearedFirst[] = {"Faces/Decoration", "Faces/Cheek",       "Faces/Glasses",  "Clothes/Socks",
                                        "Clothes/Shoes",    "Ornaments/Ear",     "Ornaments/Head", "Ornaments/Neck",
                                        "Ornaments/Hand",   "Ornaments/Monster", "Ornaments/Tail"};

std::string NameOf(const BaseModel& model) { return model.Id.value_or(model.Name.value_or("(no id)")); }

// Draws one piece; false, logged, when it cannot be shown whole: it fails, or names a picture
// that the content no longer has (a stored outfit may predate a content update).
template <class Model, class Draw>
bool Drawn(const std::shared_ptr<Model>& model, const char* field, Draw draw) {
    if (!model) return false;
    const std::size_t missing = PropAssets::MissingPictures();
    try {
        draw(*model);
        if (PropAssets::MissingPictures() == missing) return true;
        Debug::LogWarning(std::string("outfit ") + field + " " + NameOf(*model) + " skipped: it names a missing picture");
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("outfit ") + field + " " + NameOf(*model) + " skipped: " + error.what());
    }
    return false;
}

template <class Model>
bool Loaded(const std::shared_ptr<Model>& model, GameObject& body, const char* field) {
    return Drawn(model, field, [&body](const Model& m) { m.Load(body); });
}

// A piece every outfit wears: what cannot be shown gives way to the initial outfit's piece,
// and when that fails too the slot shows `empty`.
template <class Model, class Draw, class Empty>
void DrawnOrInitial(std::shared_ptr<Model>& worn, const std::shared_ptr<Model>& initial, const char* field, Draw draw,
                    Empty empty) {
    if (Drawn(worn, field, draw)) return;
    const bool stands = worn != initial && Drawn(initial, field, draw);
    if (stands && worn) Debug::LogWarning(std::string("outfit ") + field + ": the initial outfit's is worn in its place");
    worn = stands ? initial : nullptr;
    if (!stands) empty();
}

template <class Model, class Empty>
void LoadOrInitial(std::shared_ptr<Model>& worn, const std::shared_ptr<Model>& initial, GameObject& body, const char* field,
                   Empty empty) {
    DrawnOrInitial(
        worn, initial, field, [&body](const Model& m) { m.Load(body); }, empty);
}

// An optional piece: what cannot be shown leaves its slot as if the outfit had none.
template <class Model, class Empty>
void LoadOrEmpty(std::shared_ptr<Model>& worn, GameObject& body, const char* field, Empty empty) {
    if (Loaded(worn, body, field)) return;
    worn.reset();
    empty();
}

void LoadOrReset(std::shared_ptr<HairModel>& worn, GameObject& body, const char* field, const char* slot) {
    LoadOrEmpty(worn, body, field, [&] { ModelSupport::Controller().ResetSlot(&ModelSupport::SlotOf(body, slot)); });
}

// A garment that cannot be shown is taken off as the menu takes it off: its Load may already
// have cleared its neighbours, and the default undershirt and underpants come back, on the
// body and in the outfit.
template <class Model>
void LoadOrTakeOff(std::shared_ptr<Model>& worn, Template& outfit, GameObject& body, const char* field, const char* slot) {
    if (!worn) {
        ModelSupport::Controller().ClearSlot(&ModelSupport::SlotOf(body, slot));
        return;
    }
    if (Loaded(worn, body, field)) return;
    const std::shared_ptr<Model> skipped = worn;  // taking it off resets `worn`
    skipped->Unload(body);
    skipped->RemoveFromTemplate(outfit);
}

// The generic props that can be shown; one that cannot gives way to the initial outfit's
// prop of its category, if it has one, or leaves its slot empty.
void LoadUnits(NullableList<std::shared_ptr<UnitModel>>& worn, const Template& initial, GameObject& body) {
    if (!worn) return;
    for (auto& unit : *worn) {
        if (!unit || Loaded(unit, body, "prop")) continue;
        std::shared_ptr<UnitModel> stand;
        for (const auto& candidate : ItemsOf(initial.UnitList))
            if (candidate && candidate->Category == unit->Category) stand = candidate;
        if (stand && Loaded(stand, body, "prop")) {
            unit = stand;
            continue;
        }
        try {
            unit->Unload(body);
        } catch (const std::exception&) {
            // its category names no slot, as was logged above
        }
        unit.reset();
    }
    std::erase(*worn, nullptr);
}
}

// The order is fixed: the garment models clear and fill neighbouring slots.
Template PropDressing::Load(const Template& outfit, GameObject& body, GameObject* backgroundImage) const {
    BodyController& controller = ModelSupport::Controller();
    const Template& initial = controller.InitialTemplate;
    Template worn = outfit.Clone();
    for (const char* slot : ClearedFirst) controller.ClearSlot(&ModelSupport::SlotOf(body, slot));
    LoadUnits(worn.UnitList, initial, body);
    auto reset = [&](const char* slot) { return [&, slot] { controller.ResetSlot(&ModelSupport::SlotOf(body, slot)); }; };
    LoadOrInitial(worn.Skin, initial.Skin, body, "skin", [&] {
        controller.Dye(PropAssets::LoadColorLump(std::string(DefaultSkinLump)), &ModelSupport::SlotOf(body, "Faces/Skin"));
    });
    LoadOrInitial(worn.Eye, initial.Eye, body, "eyes", reset("Faces/Eye"));
    LoadOrInitial(worn.Bang, initial.Bang, body, "bangs", reset("Hair/Bangs"));
    if (backgroundImage)
        DrawnOrInitial(
            worn.Background, initial.Background, "background", [&](const BackgroundModel& m) { m.Load(*backgroundImage); },
            [] {});
    LoadOrReset(worn.Back, body, "back hair", "Hair/Back");
    LoadOrReset(worn.Other, body, "other hair", "Hair/Other");
    LoadOrTakeOff(worn.Upper, worn, body, "upper", "Clothes/Upper");
    LoadOrTakeOff(worn.Lower, worn, body, "lower", "Clothes/Lower");
    LoadOrTakeOff(worn.Pants, worn, body, "pants", "Clothes/Pants");
    LoadOrTakeOff(worn.Dress, worn, body, "dress", "Clothes/Dress");
    // The skin's Load above has already coloured the arms.
    if (!Drawn(worn.Outer, "outer", [&body](const OuterModel& m) { m.LoadWithoutSkin(body); })) {
        worn.Outer.reset();
        OuterModel().UnloadFromTemplate(body);
    }
    return worn;
}
