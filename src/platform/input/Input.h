// Input as the game polls it, and the one door through which the window loop and the driver
// feed pointers, keys, typed text and the wheel. Pointers go on to the event system and the
// gestures; with multi-touch off only the first pointer down is delivered.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/TextInput.h"

class Input {
public:
    static constexpr int MousePointerId = -1;
    static inline bool multiTouchEnabled = true;

    // Button 0: the mouse's left button or the first finger.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    // Any key, mouse button or touch held.
    static bool anyKey();
    static int touchCount();
    // Where the primary pointer was last seen (pressed, moved or released).
    static Vector2 mousePosition();

    static void PointerDown(int pointerId, Vector2 screen);
    static void PointerMove(int pointerId, Vector2 screen);
    static void PointerUp(int pointerId, Vector2 screen);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void TypeText(std::string_view utf8);
    // The desktop's stand-in for two fingers: the wheel pinches, with Shift it twists.
    static void Wheel(float steps, bool shift);

    // Ends the frame: "this frame" answers start again.
    static void EndFrame();
    static void Reset();
    static KeyCode KeyFromName(std::string_view name);
};
