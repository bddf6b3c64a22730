// Two-finger gestures: while two touches are down, each movement reports the change of their
// distance (pixels, positive when they spread) and of their angle (degrees, positive when they
// turn counter-clockwise on screen).
#pragma once

#include "platform/core/Math.h"
#include "platform/core/UIEvent.h"

class Gestures {
public:
    static UIEvent<float>& onPinch();
    static UIEvent<float>& onTwist();

    static void TouchDown(int touchId, Vector2 screen);
    static void TouchMove(int touchId, Vector2 screen);
    static void TouchUp(int touchId);
    static void Reset();
};
