// The game screen's tools for the current body's outfit: undo and redo (buttons shown while a
// step can be taken, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y). After each the menus show the restored
// choices and the colour boxes close, since they belong to the prop they were opened for.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OutfitHistory;

class OutfitTools : public Component {
public:
    static inline OutfitTools* Instance = nullptr;

    Ref<GameObject> UndoBtn;
    Ref<GameObject> RedoBtn;

    // Each answers whether a step was taken.
    bool OnUndoBtnClick();
    bool OnRedoBtnClick();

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
