// The game screen's tools for the current body's outfit: undo and redo (buttons shown while a
// step can be taken, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y), the dice, a random outfit, and the outfit
// codes copied and pasted through the clipboard. After each change the menus show the chosen
// items and the colour boxes close, since they belong to the prop they were opened for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "character/outfits/OutfitCode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OutfitHistory;

class OutfitTools : public Component {
public:
    static inline OutfitTools* Instance = nullptr;

    Ref<GameObject> UndoBtn;
    Ref<GameObject> RedoBtn;
    Ref<GameObject> DiceBtn;

    // Each answers whether a step was taken.
    bool OnUndoBtnClick();
    bool OnRedoBtnClick();
    // Dresses the current body in a random outfit, the pinned categories kept; false while the
    // body has not started.
    bool OnDiceBtnClick();

    // The current body's outfit code; empty while the body has not started.
    std::string CurrentCode() const;
    struct CodeWorn {
        OutfitCode::Refusal refusal = OutfitCode::Refusal::None;
        std::vector<std::string> lockedPieces;
    };
    // Wears a code on the current body as one step, with a toast for a refused code or for the
    // pieces still locked; a refused code changes nothing.
    CodeWorn WearCode(std::string_view text);
    // Each ends with a toast once the clipboard answers (later, in a browser); a clipboard that
    // cannot be read or is empty changes nothing.
    void OnCopyCodeBtnClick();
    void OnPasteCodeBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool TakeStep(bool (OutfitHistory::*step)());
    // The menus follow what the current body now wears.
    static void ShowWorn();
};
