// The game screen's state that the layers below the menus read: the open category, the
// start-up panels, the full-screen flag, the bodies on the stage and what drags them. `UIController` is this
// state and publishes itself in `Current`, so data and character never include the menus.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

class GameScreenState {
public:
    static inline GameScreenState* Current = nullptr;

    Ref<GameObject> GuidePanel;
    Ref<GameObject> SignPanel;
    int FirIndex = 0;
    int SecIndex = 0;
    // Front-most last.
    std::vector<Ref<GameObject>> BodyList;
    bool IsFullScreenMode = false;
    // Instance id of the component holding a body or decoration; 0 when none.
    int InteractorId = 0;
    // The parent of the colour boxes.
    Ref<GameObject> ThirContentDup;
    // The trash area that dragged things are dropped on.
    Ref<GameObject> DeleteTrigger;

    // The open category's menu category code, e.g. "20" for upper wear.
    std::string CategoryCode() const;
    // The body's slot of the open category, or null when the body has none there.
    GameObject* MenuSlot(const GameObject& body) const;

protected:
    ~GameScreenState() = default;
};
