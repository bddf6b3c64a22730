// Small builders for the game screen's user-interface parts: a placed rectangle, a picture, a
// label (localised or not) and a button.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Color.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

namespace Widgets {
inline constexpr Color Plum{122, 58, 96, 255};
inline constexpr Color Cream{255, 250, 246, 255};
inline constexpr Color Rose{236, 112, 155, 255};

// A child at `position` from `anchor` (fractions of the parent), `size` canvas units.
GameObject* Place(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size);
// A picture from the resource path, or a plain rectangle of `color` with an empty path.
Image* Picture(GameObject* object, const std::string& sprite, Color color = Color::White());
Text* Label(GameObject* parent, int fontSize, Color color);
void LocalisedLabel(GameObject* parent, const std::string& langKey, int fontSize, Color color);
// A button on its own picture (or plain rectangle).
Button* MakeButton(GameObject* object, const std::string& sprite, Color color = Color::White());
}
