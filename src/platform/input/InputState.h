// What the input module keeps while the engine runs: pointers, keys, the pointers the event
// system follows and the fingers a gesture is made of, with the gestures' listeners.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/core/EngineSlots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/UIEvent.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"

struct PointerState {
    PointerEventData data;
    Ref<GameObject> press;  // took the down event (or the click, when nothing took the down)
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    Ref<GameObject> hovered;  // deepest object under the pointer
    bool eligibleForClick = false;
};

struct Finger {
    int id;
    Vector2 at;
};

struct InputState {
    static InputState& Get() { return EngineSlots::Running(EngineSlots::input); }

    std::vector<int> delivered;  // pointers down, in the order they went down
    std::set<int> downThisFrame;
    std::set<KeyCode> keysHeld, keysDownThisFrame;
    Vector2 primaryPosition;
    std::map<int, PointerState> pointers;  // the event system's
    std::vector<Finger> fingers;
    UIEvent<float> pinch, twist;
};
