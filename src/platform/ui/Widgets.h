// The kit screen layouts are built from: elements placed on the 1080 x 1920 reference canvas,
// pictures, labels, buttons and panels in the game's colours. Every helper takes its vectors in
// one order: position, size, anchor, pivot. `position` is where the pivot stands from the
// anchor, in the canvas's units; anchor and pivot are the centre unless given.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Palette.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

namespace Widgets {
constexpr Vector2 Centre{0.5f, 0.5f};

// Places the object by its rectangle, which it gets if it has none.
RectTransform* Place(GameObject* object, Vector2 position, Vector2 size, Vector2 anchor = Centre, Vector2 pivot = Centre);
// A child placed so.
GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor = Centre,
                 Vector2 pivot = Centre);
// Stretches the object over its parent, inside `inset` on every side.
RectTransform* Stretch(GameObject* object, float inset = 0);
// A child stretched over its whole parent.
GameObject* Stretched(const char* name, GameObject* parent);

// A picture at its sprite's own size ("UI/Signin/Board") that takes no presses; a missing
// sprite is a 100 x 100 plain image.
Image* Picture(const char* name, GameObject* parent, const std::string& sprite, Vector2 position, Vector2 anchor = Centre);
// Shows the picture inside `size`, keeping its sprite's shape.
Image* FitInto(Image* picture, Vector2 size);
// Draws the object with the sprite, or in plain `color` without one; it takes presses.
Image* Paint(GameObject* object, std::shared_ptr<Sprite> sprite, Color color = Color::White());

// A centred text that takes no presses.
Text* Label(const char* name, GameObject* parent, Vector2 position, Vector2 size, int fontSize, Color color = Palette::Plum,
            Vector2 anchor = Centre, Vector2 pivot = Centre);
// Lets a label shrink to fit its rectangle, and then wrap: a longer language keeps inside it.
Text* Fitted(Text* label);
// Stretches the label over its whole parent.
Text* Filling(Text* label);

// Makes the picture a button drawn by it.
Button* MakeButton(Image* picture);
// Makes the object a veil over its whole parent that takes every press, so nothing behind the
// popup or panel on it can be touched.
Image* Veil(GameObject* object, Color color = Palette::Shade);
// A plum outline around a `fill`, both plain rectangles so they keep their edges at any size.
void OutlinedPanel(GameObject* object, Color fill);
}  // namespace Widgets
