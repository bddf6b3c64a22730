// The screens' layout builders on top of the engine's widgets: rectangles placed on the
// 1080 x 1920 reference canvas, pictures at their own size, localised labels and buttons, in
// the game's colours.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Color.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

namespace UiParts {

constexpr Color Plum{122, 58, 96, 255};
constexpr Color Cream{255, 250, 246, 255};
constexpr Color Shade{60, 24, 48, 190};

// A child with a rectangle anchored at `anchor` of its parent (centre by default), its centre
// `position` from there.
GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor = {0.5f, 0.5f});
// A child stretched over its whole parent.
GameObject* Stretched(const char* name, GameObject* parent);
// A picture at its sprite's own size ("UI/Signin/Board"); a missing sprite is a 100 x 100 plain image.
Image* Picture(const char* name, GameObject* parent, const std::string& sprite, Vector2 position, Vector2 anchor = {0.5f, 0.5f});
// A centred plum text of the language file's `langKey`, or plain when the key is empty.
Text* Label(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size, int fontSize,
            Color color = Plum);
// Lets a label shrink to fit its rectangle, and then wrap: a longer language keeps inside it.
Text* Fitted(Text* label);
// A plate's title, fitted to the header area `size` around `position`, clear of the plate's ornaments.
Text* Title(GameObject* plate, const std::string& langKey, Vector2 position, Vector2 size, int fontSize, Color color = Plum);
// A pill button on `plate` ("UI/Economy/ConfirmBtn") with its fitted label.
Button* PlateButton(const char* name, GameObject* parent, const std::string& plate, const char* langKey, Vector2 position,
                    int fontSize);
// Makes the picture a button drawn by it.
Button* MakeButton(Image* image);
// A popup's pill button with its label; `video` puts the film sign in front of the label.
Button* PillButton(const char* name, GameObject* parent, const char* langKey, Vector2 position, bool video);
// A full-screen veil that takes every press, so nothing behind a popup can be touched.
Image* Veil(GameObject* parent);

}  // namespace UiParts
