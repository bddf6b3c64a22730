// The game's colours, one name for each value on screen.
#pragma once

#include "platform/render/Color.h"

namespace Palette {
constexpr Color Plum{122, 58, 96, 255};         // texts and outlines
constexpr Color Cream{255, 250, 246, 255};      // texts on pink
constexpr Color Petal{255, 250, 252, 255};      // the colour boxes and the menu bar
constexpr Color Rose{236, 112, 155, 255};       // pink buttons and captions
constexpr Color Blush{255, 238, 244, 255};      // the menu panels
constexpr Color BlushDeep{255, 228, 238, 255};  // the rewarded video's backdrop
constexpr Color Mist{255, 236, 243, 240};       // the collection's panel, the stage showing through
constexpr Color Shade{60, 24, 48, 190};         // veils behind popups and panels
constexpr Color ClearWhite{255, 255, 255, 0};   // a surface that takes presses but shows nothing
}  // namespace Palette
