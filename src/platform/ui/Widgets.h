// Building blocks of screen layouts: an element placed by one anchor, a picture, a centred label.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Color.h"

class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

namespace Widgets {
// `position` is the element's centre from the anchor, `size` its size, in the canvas's units.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size);
// A picture that keeps its sprite's shape and takes no presses.
Image* Picture(GameObject* parent, const char* name, std::shared_ptr<Sprite> sprite, Vector2 anchor, Vector2 position,
               Vector2 size);
// A centred text that takes no presses.
Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize, Color color);
}  // namespace Widgets
