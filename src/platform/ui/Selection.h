// The selected object: the one that takes typed text and editing keys (an input field). A press
// on anything else deselects it.
#pragma once

class GameObject;

class Selection {
public:
    static GameObject* current();
    static void Set(GameObject* selected);
};
