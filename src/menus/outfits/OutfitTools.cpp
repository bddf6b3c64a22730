#include "menus/outfits/OutfitTools.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/ModelSupport.h"
#include "character/outfits/OutfitHistory.h"
#include "character/outfits/OutfitPins.h"
#include "character/outfits/OutfitStep.h"
#include "character/outfits/RandomOutfit.h"
#include "character/outfits/WholeOutfit.h"
#include "menus/MenuSounds.h"
#include "menus/SecMenu.h"
#include "menus/ThirMenu.h"
#include "menus/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace {
void ShowWhile(const Ref<GameObject>& button, bool shown) {
    if (GameObject* object = button.Get(); object && object->activeSelf() != shown) object->SetActive(shown);
}

bool Held(KeyCode left, KeyCode right) { return Input::GetKey(left) || Input::GetKey(right); }
}

void OutfitTools::Awake() { Instance = this; }

void OutfitTools::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OutfitTools::Update() {
    const OutfitHistory* history = OutfitHistory::OfCurrentBody();
    ShowWhile(UndoBtn, history && history->CanUndo());
    ShowWhile(RedoBtn, history && history->CanRedo());
    if (!Held(KeyCode::LeftControl, KeyCode::RightControl)) return;
    const bool shift = Held(KeyCode::LeftShift, KeyCode::RightShift);
    if (Input::GetKeyDown(KeyCode::Z)) {
        if (shift) OnRedoBtnClick();
        else OnUndoBtnClick();
    } else if (Input::GetKeyDown(KeyCode::Y)) {
        OnRedoBtnClick();
    }
}

bool OutfitTools::OnUndoBtnClick() { return TakeStep(&OutfitHistory::Undo); }

bool OutfitTools::OnRedoBtnClick() { return TakeStep(&OutfitHistory::Redo); }

bool OutfitTools::TakeStep(bool (OutfitHistory::*step)()) {
    OutfitHistory* history = OutfitHistory::OfCurrentBody();
    if (!history || !(history->*step)()) return false;
    ShowWorn();
    MenuSounds::Play("effect_button");
    return true;
}

bool OutfitTools::OnDiceBtnClick() {
    const BodyController* controller = BodyController::Instance;
    const BodyDecorator* decorator = controller ? ModelSupport::DecoratorOf(controller->Body.Get()) : nullptr;
    if (!decorator || !decorator->IsDressed()) return false;
    {
        OutfitStep step(OutfitStep::Reach::Stage);
        WearWholeOutfit(RandomOutfit::Roll(decorator->BodyTemplate, OutfitPins::IsPinned));
    }
    ShowWorn();
    MenuSounds::Play("effect_choose");
    return true;
}

void OutfitTools::ShowWorn() {
    const UIController* ui = UIController::Instance;
    GameObject* level = ui && ui->SecMenu ? ui->SecMenu->ChildMenu.Get() : nullptr;
    auto* third = level ? level->GetComponent<ThirMenu>() : nullptr;
    if (!third) return;
    third->CloseColorBoxes();
    third->ShowChosen();
}

void OutfitTools::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    const OutfitHistory* history = OutfitHistory::OfCurrentBody();
    out["CanUndo"] = history && history->CanUndo();
    out["CanRedo"] = history && history->CanRedo();
}
