/*
 * Runs the game screen's panels and keeps the state that other menus look up through its static
 * pointers. Taps on the arrow and on the collection toggle fold or unfold the panels by playing
 * tweens forward or backward, and switch the menu tabs to match. UIArrow's IsUp flag, shared by
 * both handlers, decides which way a tap goes. Separately, the class swaps the current body for a
 * fresh one and shifts the layout whenever the screen crosses the notch aspect.
 */
#include "menus/UIController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/outfits/OutfitHistory.h"
#include "data/GameManager.h"
#include "menus/dressup/FirMenu.h"
#include "menus/dressup/MenuSounds.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/UIArrow.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/io/Application.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {
void Play(const Ref<Tween>& tween, bool forward) {
    Tween* running = tween.Get();
    if (!running) return;
    if (forward) running->PlayForward();
    else running->PlayBackward();
}

// An index outside the list is ignored, so callers can pass the stored menu index without checking
// it.
void SwitchOff(const std::vector<Ref<Toggle>>& toggles, int index) {
    if (index >= 0 && index < static_cast<int>(toggles.size()))
        if (Toggle* toggle = toggles[index].Get()) toggle->SetIsOn(false);
}

bool AnyOn(const Ref<ToggleGroup>& group) { return group && group->AnyTogglesOn(); }

// With resize the amount is added to the size, otherwise to the position. Both are relative, so
// adding the negated amount later restores the old value.
void Grow(const Ref<GameObject>& object, Vector2 by, bool resize) {
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    if (resize) rect->sizeDelta = rect->sizeDelta + by;
    else rect->anchoredPosition = rect->anchoredPosition + by;
}
}

void UIController::Awake() {
    Instance = this;
    GameScreenState::Current = this;
}

void UIController::OnDestroy() {
    // Cleared only while they still point here, so destroying this object late cannot wipe out a
    // successor that has already registered itself.
    if (Instance == this) Instance = nullptr;
    if (GameScreenState::Current == this) GameScreenState::Current = nullptr;
}

void UIController::Start() {
    if (Character)
        for (const auto& body : Character->childList()) BodyList.emplace_back(body.get());
    auto* manager = Singleton<GameManager>::Instance();
    // At most one panel opens: the guide takes the first run, and the sign-in panel is considered
    // only on later ones.
    if (manager->IsFirstRun()) {
        if (GuidePanel) GuidePanel->SetActive(true);
    } else if (!manager->HasSigned() && !manager->IsCompleteSign()) {
        if (SignPanel) SignPanel->SetActive(true);
    }
    if (FirMenu)
        if (GameObject* collect = FirMenu->gameObject()->Find("Collect"))
            if (auto* toggle = collect->GetComponent<Toggle>())
                toggle->onValueChanged.AddListener(*this, &UIController::OnCollectBtnClick);
    if (TallScreen()) FitNotchScreen();
}

// A resized window or page: the notch fit follows the screen's shape.
void UIController::Update() {
    if (TallScreen() != notchFitted) MoveForNotch(!notchFitted);
}

bool UIController::TallScreen() {
    // A 1080 by 2400 screen gives 2.22, above the limit of about 2.17, and counts as tall; 1080 by
    // 1920 gives 1.78 and does not. A width of zero counts as not tall and avoids the division.
    return Screen::width > 0 && static_cast<float>(Screen::height) / static_cast<float>(Screen::width) > NotchAspect;
}

void UIController::SecThirdStretch(const std::string& dir, bool withDownBtns) {
    // Any other word returns before the tweens and the expanding flag are touched, so the flag
    // keeps matching the last slide asked for.
    if (dir != "extend" && dir != "shrink") return;
    const bool extend = dir == "extend";
    Play(ThirMenuTween, extend);
    Play(SecMenuTween, extend);
    if (withDownBtns) {
        Play(RightDownBtnsTween, extend);
        Play(LeftDownBtnsTween, extend);
    }
    SecThirdMenuIsExpanding = extend;
}

void UIController::AllowSwitchOff(bool allowed) const {
    if (FirMenu && FirMenu->Group) FirMenu->Group->allowSwitchOff = allowed;
    if (SecMenu && SecMenu->Group) SecMenu->Group->allowSwitchOff = allowed;
}

void UIController::OnCollectBtnClick(bool isOn) {
    if (!isOn) return;
    if (Menus)
        if (GameObject* collection = Menus->Find("CollectionMenu")) collection->SetActive(true);
    UIArrow* arrow = UIArrow::Instance;
    // IsUp means the arrow has already folded the panels, so only the lower buttons need to slide.
    // Otherwise the open tabs are switched off and the panels shrink, while the lower buttons stay
    // where they are.
    if (arrow && arrow->IsUp) {
        arrow->IsUp = false;
        arrow->ChangeSpriteTo("down");
        Play(RightDownBtnsTween, true);
        Play(LeftDownBtnsTween, true);
    } else {
        // A toggle group normally insists on keeping one toggle on. The permission is lifted just
        // long enough for code to clear the tabs, then withdrawn so that a player's tap cannot
        // leave a menu without a selection.
        AllowSwitchOff(true);
        if (FirMenu) SwitchOff(FirMenu->Toggles, FirIndex);
        if (SecMenu) SwitchOff(SecMenu->Toggles, SecIndex);
        AllowSwitchOff(false);
        SecThirdStretch("shrink", false);
    }
    Play(CollectionMenuTween, true);
}

void UIController::OnArrowBtnClick() {
    UIArrow* arrow = UIArrow::Instance;
    if (!arrow) return;
    // Unfolding: the panels slide out first, then each menu that has no tab on gets its first one,
    // so the panels do not open without a selection.
    if (arrow->IsUp) {
        AllowSwitchOff(false);
        arrow->IsUp = false;
        SecThirdStretch("extend", true);
        // Lives until the return, so it spans both selections below, which are made by code and
        // not by a tap.
        const MenuSounds::Hush silent;
        if (FirMenu && !AnyOn(FirMenu->Group) && !FirMenu->Toggles.empty() && FirMenu->Toggles.front())
            FirMenu->Toggles.front()->SetIsOn(true);
        if (SecMenu && !AnyOn(SecMenu->Group) && !SecMenu->Toggles.empty() && SecMenu->Toggles.front())
            SecMenu->Toggles.front()->SetIsOn(true);
        arrow->ChangeSpriteTo("down");
        return;
    }
    AllowSwitchOff(true);
    arrow->IsUp = true;
    SecThirdStretch("shrink", true);
    Play(CollectionMenuTween, false);
    if (FirMenu && FirMenu->Group) FirMenu->Group->SetAllTogglesOff();
    if (SecMenu) SwitchOff(SecMenu->Toggles, SecIndex);
    AllowSwitchOff(false);
    arrow->ChangeSpriteTo("up");
    MenuSounds::Play("effect_button");
}

void UIController::ResetBody() {
    BodyController* controller = BodyController::Instance;
    GameObject* old = controller ? controller->Body.Get() : nullptr;
    if (!old || !Character) return;
    GameObject* fresh = Prefab::Instantiate(BodyBlueprint, Character.Get(), false);
    // The fresh body takes over the old one's place and drawing order, so it appears at the same
    // spot and layer. Without a current body or a Character parent nothing is replaced.
    fresh->transform.localPosition = old->transform.localPosition;
    auto* oldOrder = old->GetComponent<SortingGroup>();
    if (auto* order = fresh->GetComponent<SortingGroup>(); order && oldOrder) order->sortingOrder = oldOrder->sortingOrder;
    BodyList.emplace_back(fresh);
    std::erase_if(BodyList, [old](const Ref<GameObject>& body) { return body == old; });
    // The new body carries the old one's history on, clearing being its newest step.
    auto* history = old->GetComponent<OutfitHistory>();
    if (auto* next = fresh->GetComponent<OutfitHistory>(); history && next) {
        history->PassTo(*next);
        if (auto* decorator = old->GetComponent<BodyDecorator>(); decorator && decorator->IsDressed())
            next->RecordOnceDressed(OutfitSnapshot::Of(*old, false));
    }
    // Destroyed only after its position, order, history and outfit have been read. The controller
    // is then pointed at the new body, so later changes reach that one.
    GameObject::Destroy(old);
    controller->Body = fresh;
}

void UIController::FitNotchScreen() {
    if (!notchFitted) MoveForNotch(true);
}

void UIController::MoveForNotch(bool clear) {
    notchFitted = clear;
    // Fitting adds 60 and unfitting subtracts the same 60, so calls have to alternate; two in the
    // same direction would shift everything twice. Both callers compare with notchFitted first.
    const float margin = clear ? NotchMargin : -NotchMargin;
    Grow(DeleteTrigger, {0, margin}, true);
    if (FirMenu) Grow(FirMenu->gameObject(), {0, margin}, true);
    Grow(Menus, {0, margin}, false);
    Grow(GachaReturnBtn, {0, -margin}, false);
    Grow(GachaCoinBox, {0, -margin}, false);
}

void UIController::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["FirIndex"] = FirIndex;
    out["SecIndex"] = SecIndex;
    out["CategoryCode"] = CategoryCode();
    out["PropIdentity"] = PropIdentity ? nlohmann::json{{"Id", PropIdentity->Id},
                                                        {"Category", PropIdentity->Category},
                                                        {"Index", PropIdentity->Index},
                                                        {"UnlockType", static_cast<int>(PropIdentity->UnlockType)}}
                                       : nlohmann::json(nullptr);
    nlohmann::json bodies = nlohmann::json::array();
    // A reference that no longer resolves is written as null, so the array keeps one entry per
    // element of BodyList.
    for (const auto& body : BodyList) bodies.push_back(body ? nlohmann::json(body->name) : nlohmann::json(nullptr));
    out["BodyList"] = std::move(bodies);
    out["SecThirdMenuIsExpanding"] = SecThirdMenuIsExpanding;
    out["IsFullScreenMode"] = IsFullScreenMode;
    out["InteractorId"] = InteractorId;
    out["notchFitted"] = notchFitted;
}
