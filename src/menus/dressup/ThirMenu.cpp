/*
 * Dresses the current body from the third-level items and shows which of them is worn. SecMenu
 * fills the row, then calls Initialize and ShowChosen; from then on a toggle leads to Choose or
 * Drop, and a button spawns a decoration. Both tap handlers set the category first, since the
 * steps after them work from it. The Recorder keeps each category's chosen place in the row, and
 * the UIController's PropIdentity names the prop that a later Drop takes off.
 */
#include "menus/dressup/ThirMenu.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/Recorder.h"
#include "character/WearCue.h"
#include "data/IdentityTag.h"
#include "data/Misc.h"
#include "data/Streategy.h"
#include "menus/UIController.h"
#include "menus/dressup/ColorBox.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/core/Debug.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
// Indices into ColorBoxes, so the order of that list matters.
constexpr int GeneralBox = 0, EyeBox = 2;

// Holds references into the current body, so it is fetched afresh for each action and not kept.
struct CurrentBody {
    BodyController& controller;
    GameObject& body;
    Template& outfit;
    Recorder& recorder;
};

// Throws when a part is missing, so callers can use all four members without checks.
CurrentBody Current() {
    BodyController* controller = BodyController::Instance;
    GameObject* body = controller ? controller->Body.Get() : nullptr;
    auto* decorator = body ? body->GetComponent<BodyDecorator>() : nullptr;
    auto* recorder = body ? body->GetComponent<Recorder>() : nullptr;
    if (!decorator || !recorder) throw std::logic_error("the prop menu has no current body to dress");
    return {*controller, *body, decorator->BodyTemplate, *recorder};
}

UIController& Screen() {
    if (!UIController::Instance) throw std::logic_error("the prop menu has no game screen");
    return *UIController::Instance;
}
}

void ThirMenu::Awake() { group = GetComponent<ToggleGroup>(); }

// Must run after the old items are gone. Places in this list are compared with recorded sibling
// indices, which fits as long as each item holds one toggle.
void ThirMenu::Initialize() {
    ToggleList.clear();
    for (Toggle* toggle : gameObject()->GetComponentsInChildren<Toggle>()) ToggleList.emplace_back(toggle);
}

void ThirMenu::ShowFirstItem() {
    if (auto* scroll = gameObject()->GetComponentInParent<ScrollRect>()) scroll->ScrollToStart();
}

void ThirMenu::ShowChosen() {
    // Switching toggles from code also notifies their listeners. The flag makes
    // ThirItemToggleRespond ignore that, or showing the worn item would drop it and put it on
    // again.
    IsSimulative = true;
    if (group) group->SetAllTogglesOff(false);
    BodyController* controller = BodyController::Instance;
    auto* recorder = controller && controller->Body ? controller->Body->GetComponent<Recorder>() : nullptr;
    int recorded = -1;
    // A record beyond the end of the list marks nothing.
    if (recorder && recorder->TryGetRecord(Screen().CategoryCode(), recorded) && recorded < static_cast<int>(ToggleList.size())) {
        if (Toggle* marked = ToggleList[recorded].Get()) {
            marked->SetIsOn(true);
            // Without this, a tap that takes the marked item off would leave Drop with the
            // identity of another prop.
            if (auto* tag = marked->GetComponent<IdentityTag>()) Screen().PropIdentity = tag->IdentityInfo;
        }
    }
    IsSimulative = false;
}

void ThirMenu::ThirItemToggleRespond(bool isOn) {
    if (IsSimulative) return;
    category = Screen().CategoryCode();
    // Choosing another item drops the old one first, while the new one is already on: the two
    // are one step, which the choice that follows at once ends.
    const auto reach = category == BackgroundCategory ? OutfitStep::Reach::Stage : OutfitStep::Reach::Body;
    // Going from A to B, A's report finds B already on: it opens the switching step and drops A.
    // B's report then runs Choose, and the switching step ends. Tapping A off by itself finds no
    // toggle on and is a single step of its own.
    if (!isOn && group && group->AnyTogglesOn()) {
        if (!switching) switching.emplace(reach);
        Drop();
        return;
    }
    // The switch's step ends after this one, also when dressing fails.
    struct EndOfSwitch {
        std::optional<OutfitStep>& step;
        ~EndOfSwitch() { step.reset(); }
    } endOfSwitch{switching};
    // Declared after endOfSwitch, because locals are destroyed in reverse order: this inner step
    // ends first and the outer one last.
    OutfitStep step(reach);
    if (isOn) Choose();
    else Drop();
}

// PropIdentity still names the old prop here, since Choose replaces it only afterwards.
// Backgrounds are left alone: they are not part of the body's outfit.
void ThirMenu::Drop() {
    UIController& ui = Screen();
    if (!ui.PropIdentity) return;
    auto model = Streategy::SelectProp(category, ui.PropIdentity->Id);
    auto unit = std::dynamic_pointer_cast<UnitModel>(model);
    if (!unit || std::dynamic_pointer_cast<BackgroundModel>(unit)) return;
    CurrentBody current = Current();
    unit->Unload(current.body);
    unit->RemoveFromTemplate(current.outfit);
    current.recorder.DeleteSelected(category);
}

void ThirMenu::Choose() {
    MenuSounds::PlayUnlessPlaying("effect_choose");
    UIController& ui = Screen();
    Toggle* active = Misc::GetActiveToggleFromGroup(group.Get());
    auto* tag = active ? active->GetComponent<IdentityTag>() : nullptr;
    if (!tag) return;
    // The toggle is a child of the item, and it is the item's place among its siblings that gets
    // recorded. ShowChosen later uses that number as an index into ToggleList.
    GameObject& item = *active->gameObject()->parent();
    index = item.GetSiblingIndex();
    ui.PropIdentity = tag->IdentityInfo;
    CurrentBody current = Current();
    current.recorder.RecordSelected(category, index);

    const std::string id = tag->IdentityInfo.Id;
    auto unit = std::dynamic_pointer_cast<UnitModel>(Streategy::SelectProp(category, id));
    if (!unit) {
        Debug::LogError("no wearable prop " + id + " in category " + category);
        return;
    }
    // A background belongs to the stage rather than to one body, so it is loaded into its own
    // object and held by the controller, and the steps for a worn prop are skipped.
    if (auto background = std::dynamic_pointer_cast<BackgroundModel>(unit)) {
        if (GameObject* image = BackgroundTran.Get()) background->Load(*image);
        background->AddToAllTemplate();
        current.controller.CurrentBackground = background;
        return;
    }
    unit->AddToTemplate(current.outfit);
    unit->Load(current.body);
    if (GameObject* slot = ui.MenuSlot(current.body)) WearCue::Show(current.body, *slot);
    OpenColorBox(*unit);
    TakeRedDot(item, id);
}

// Decorations are not recorded and have no chosen state, so each tap spawns one more.
void ThirMenu::ThirItemBtnRespond(GameObject& item) {
    category = Screen().CategoryCode();
    GameObject* button = item.Find("Button");
    auto* tag = button ? button->GetComponent<IdentityTag>() : nullptr;
    if (!tag) return;
    const std::string id = tag->IdentityInfo.Id;
    if (auto decoration = std::dynamic_pointer_cast<RepeatableModel>(Streategy::SelectProp(category, id))) decoration->Spawn();
    TakeRedDot(item, id);
    MenuSounds::Play("effect_choose");
}

// Deleting the key changes the store's revision, which makes TabDots redraw the tabs. An item
// without the key has nothing to take.
void ThirMenu::TakeRedDot(GameObject& item, const std::string& id) {
    const std::string key = "late_" + id;
    if (!PlayerPrefs::HasKey(key)) return;
    if (GameObject* dot = item.Find("RedDot")) GameObject::Destroy(dot);
    PlayerPrefs::DeleteKey(key);
}

// Only reports the box and its width, so StageFocus can ask without opening anything. Eyes use
// their own box at its own width, or none with a single colour. Hair always gets the wide width.
// For other props 0 variants mean no box, 1 to 3 the narrow width, 4 the middle one and 5 or more
// the wide one.
GameObject* ThirMenu::BoxFor(const UnitModel& prop, float& width) const {
    const auto variants = Streategy::SelectLumps(prop.Id.value_or("")).size();
    int box = GeneralBox;
    width = 0;  // 0: keep the box's width
    if (const auto* eye = dynamic_cast<const EyeModel*>(&prop)) {
        if (eye->SingleColor) return nullptr;
        box = EyeBox;
    } else if (dynamic_cast<const HairModel*>(&prop) || variants >= 5) {
        width = WideBoxWidth;
    } else if (variants == 0) {
        return nullptr;
    } else {
        width = variants == 4 ? MiddleBoxWidth : NarrowBoxWidth;
    }
    return box < static_cast<int>(ColorBoxes.size()) ? ColorBoxes[box].Get() : nullptr;
}

void ThirMenu::OpenColorBox(const UnitModel& prop) {
    float width = 0;
    GameObject* shown = BoxFor(prop, width);
    if (!shown) return;
    boxRect = shown;
    if (auto* rect = shown->GetComponent<RectTransform>(); rect && width > 0) rect->SetSize({width, rect->size().y});
    // Showing the box fills it; one already shown keeps its swatches while they are this prop's.
    if (!shown->activeSelf()) {
        shown->SetActive(true);
        return;
    }
    // An active box is not filled by being shown again, so the swatches of another prop have to be
    // replaced here.
    for (ColorBox* colours : shown->GetComponentsInChildren<ColorBox>())
        if (!colours->unit || colours->unit->Id != prop.Id) colours->Initialize();
}

void ThirMenu::CloseColorBoxes() {
    for (const auto& box : ColorBoxes)
        if (GameObject* shown = box.Get()) shown->SetActive(false);
}

void ThirMenu::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsSimulative"] = IsSimulative;
    out["ToggleList"] = ToggleList.size();
    out["boxRect"] = boxRect ? nlohmann::json(boxRect->name) : nlohmann::json(nullptr);
    out["index"] = index;
    out["category"] = category;
}
