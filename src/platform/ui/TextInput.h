// Keys and typed text as the selected widget receives them.
#pragma once

#include <string_view>

enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Tab,
    Space,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Y,
    Z,
    F11,
    Other
};

// The selected object's receiver of typed text and editing keys (an input field).
struct ITextInputHandler {
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    // True when the key went to the text: the game's shortcuts then do not see it pressed.
    virtual bool OnEditKey(KeyCode key) = 0;
};
