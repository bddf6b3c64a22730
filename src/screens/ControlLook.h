// A control that cannot be used now looks it: its pictures and its label fade, so a tap on it is
// no silent dead end.
#pragma once

#include <cstdint>

class Button;

namespace ControlLook {
constexpr std::uint8_t FadedAlpha = 115;

// Makes the button usable or not, and shows which.
void SetUsable(Button* button, bool usable);
}  // namespace ControlLook
