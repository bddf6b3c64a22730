// Routes pointer input to objects. A ray cast at a screen point finds, front-most first, the
// user-interface graphics of the canvases in front of the world, then world objects with box
// colliders (by drawing order, seen through the main camera), then the canvases behind the
// world. A press goes to the first hit's receivers; a click is a press and release on the same
// object without a drag; moving a pressed pointer past the drag threshold begins a drag.
// Enter and exit follow a pressed pointer, and a released pointer exits.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

class GameObject;

class EventSystem {
public:
    static constexpr float DragThreshold = 10;  // pixels

    static void PointerDown(int pointerId, Vector2 screen);
    static void PointerMove(int pointerId, Vector2 screen);
    static void PointerUp(int pointerId, Vector2 screen);
    // Forgets every pointer and the selection (scene changes, tests).
    static void Reset();

    static std::vector<GameObject*> RaycastAll(Vector2 screen);
    static bool IsPointerDown(int pointerId);
    static std::vector<int> pointersDown();
};
