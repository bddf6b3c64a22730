/*
 * Runs undo, redo, the dice and outfit codes on whatever body is current, for buttons, shortcuts
 * and driver commands alike. The body and its history are looked up on every call, so nothing here
 * goes stale when the current body changes. Each successful change follows the same path: change
 * the outfit, let ShowWorn bring the open menu into line, then play a sound. Methods that need a
 * dressed body return an empty or false result without one.
 */
#include "menus/outfits/OutfitTools.h"

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/BodyDecorator.h"
#include "character/models/ModelSupport.h"
#include "character/outfits/OutfitHistory.h"
#include "character/outfits/OutfitPins.h"
#include "character/outfits/OutfitStep.h"
#include "character/outfits/RandomOutfit.h"
#include "character/outfits/WholeOutfit.h"
#include "localisation/LocalisedToast.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuSounds.h"
#include "menus/dressup/SecMenu.h"
#include "menus/dressup/ThirMenu.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Clipboard.h"

namespace {
// Calls SetActive only when the state differs, as Update asks on every frame.
void ShowWhile(const Ref<GameObject>& button, bool shown) {
    if (GameObject* object = button.Get(); object && object->activeSelf() != shown) object->SetActive(shown);
}

// Null when there is no controller, no decorator or the body is not dressed yet; callers treat all
// three as "not started".
const BodyDecorator* DressedBody() {
    const BodyController* controller = BodyController::Instance;
    const BodyDecorator* decorator = controller ? ModelSupport::DecoratorOf(controller->Body.Get()) : nullptr;
    return decorator && decorator->IsDressed() ? decorator : nullptr;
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
    // The buttons are updated above this return, so they follow the history whether or not Ctrl is
    // held.
    if (!Held(KeyCode::LeftControl, KeyCode::RightControl)) return;
    const bool shift = Held(KeyCode::LeftShift, KeyCode::RightShift);
    // Shift matters only with Z: Ctrl+Z undoes and Ctrl+Shift+Z redoes. If Z and Y go down in the
    // same frame Z wins, so a frame takes one step at most.
    if (Input::GetKeyDown(KeyCode::Z)) {
        if (shift) OnRedoBtnClick();
        else OnUndoBtnClick();
    } else if (Input::GetKeyDown(KeyCode::Y)) {
        OnRedoBtnClick();
    }
}

bool OutfitTools::OnUndoBtnClick() { return TakeStep(&OutfitHistory::Undo); }

bool OutfitTools::OnRedoBtnClick() { return TakeStep(&OutfitHistory::Redo); }

// Undo and redo differ only in the history method passed in. When that method reports no step, the
// menus stay as they are and no sound plays.
bool OutfitTools::TakeStep(bool (OutfitHistory::*step)()) {
    OutfitHistory* history = OutfitHistory::OfCurrentBody();
    if (!history || !(history->*step)()) return false;
    ShowWorn();
    MenuSounds::Play("effect_button");
    return true;
}

bool OutfitTools::OnDiceBtnClick() {
    const BodyDecorator* decorator = DressedBody();
    if (!decorator) return false;
    {
        // The inner block ends the OutfitStep before ShowWorn runs, so the whole outfit is worn
        // within one step and the menus are refreshed after it has closed.
        OutfitStep step(OutfitStep::Reach::Stage);
        WearWholeOutfit(RandomOutfit::Roll(decorator->BodyTemplate, OutfitPins::IsPinned));
    }
    ShowWorn();
    MenuSounds::Play("effect_choose");
    return true;
}

std::string OutfitTools::CurrentCode() const {
    const BodyDecorator* decorator = DressedBody();
    return decorator ? OutfitCode::Encode(decorator->BodyTemplate) : std::string();
}

OutfitTools::CodeWorn OutfitTools::WearCode(std::string_view text) {
    // Decoding comes before the body is looked at, so a refused code gets its toast even while no
    // body is dressed.
    const OutfitCode::Parsed parsed = OutfitCode::Decode(text);
    switch (parsed.refusal) {
        case OutfitCode::Refusal::Foreign: LocalisedToast::Show(LocalisedToast::CodeForeign); return {parsed.refusal, {}};
        case OutfitCode::Refusal::Damaged: LocalisedToast::Show(LocalisedToast::CodeDamaged); return {parsed.refusal, {}};
        case OutfitCode::Refusal::Newer: LocalisedToast::Show(LocalisedToast::CodeNewer); return {parsed.refusal, {}};
        case OutfitCode::Refusal::None: break;
    }
    const BodyDecorator* decorator = DressedBody();
    // This empty result carries Refusal::None and no locked pieces, just like a full success; a
    // caller that must tell them apart checks CurrentCode first.
    if (!decorator) return {};
    OutfitCode::Wearing wearing = OutfitCode::Apply(parsed, decorator->BodyTemplate);
    {
        OutfitStep step(OutfitStep::Reach::Stage);
        WearWholeOutfit(wearing.outfit);
    }
    ShowWorn();
    MenuSounds::Play("effect_choose");
    // One locked piece has its own text without a number; three show CodeLocked with "3", and none
    // shows no toast. The count is taken before the list is moved into the result.
    const std::size_t locked = wearing.lockedPieces.size();
    if (locked == 1) LocalisedToast::Show(LocalisedToast::CodeLockedOne);
    else if (locked > 1) LocalisedToast::Show(LocalisedToast::CodeLocked, std::to_string(locked));
    return {OutfitCode::Refusal::None, std::move(wearing.lockedPieces)};
}

void OutfitTools::OnCopyCodeBtnClick() {
    const std::string code = CurrentCode();
    if (code.empty()) return;
    MenuSounds::Play("effect_button");
    // The callback captures nothing of this object, so an answer that arrives after the screen has
    // closed can still show its toast.
    Clipboard::SetText(
        code, [](bool copied) { LocalisedToast::Show(copied ? LocalisedToast::CodeCopied : LocalisedToast::CodeNotCopied); });
}

void OutfitTools::OnPasteCodeBtnClick() {
    // A browser answers later: the screen may be gone by then.
    Clipboard::GetText([](std::optional<std::string> text) {
        // Instance is read when the answer arrives, so the code goes to the tools of the screen
        // open at that moment, even if it was rebuilt meanwhile.
        if (!Instance) return;
        // No value means the clipboard could not be read; text of spaces, tabs and line breaks
        // alone counts as empty. Other text is passed on untrimmed.
        if (!text) LocalisedToast::Show(LocalisedToast::ClipboardUnreadable);
        else if (text->find_first_not_of(" \t\r\n") == std::string::npos) LocalisedToast::Show(LocalisedToast::ClipboardEmpty);
        else Instance->WearCode(*text);
    });
}

void OutfitTools::ShowWorn() {
    const UIController* ui = UIController::Instance;
    // The open item list is reached through the second level's child menu. If a link in that chain
    // is absent there is nothing to refresh, and the outfit change still stands.
    GameObject* level = ui && ui->SecMenu ? ui->SecMenu->ChildMenu.Get() : nullptr;
    auto* third = level ? level->GetComponent<ThirMenu>() : nullptr;
    if (!third) return;
    third->CloseColorBoxes();
    third->ShowChosen();
}

void OutfitTools::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    // Asked afresh rather than read from the buttons, whose visibility is only as recent as the
    // last Update.
    const OutfitHistory* history = OutfitHistory::OfCurrentBody();
    out["CanUndo"] = history && history->CanUndo();
    out["CanRedo"] = history && history->CanRedo();
}
