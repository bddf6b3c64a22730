#include "platform/ui/Widgets.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Widgets {

RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Image* Picture(GameObject* parent, const char* name, std::shared_ptr<Sprite> sprite, Vector2 anchor, Vector2 position,
               Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, int fontSize, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, anchor, position, size);
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

}  // namespace Widgets
