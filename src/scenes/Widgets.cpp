/*
 * Makes the basic interface parts for a screen. Place creates an object with a rectangle, while
 * Picture and MakeButton add components to an object that exists already, so a button is usually a
 * Place followed by a MakeButton. Labels are new children stretched over their parent.
 */
#include "scenes/Widgets.h"

#include "localisation/Locializer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Widgets {
GameObject* Place(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    // Equal anchors make sizeDelta the actual size. The pivot is not set and keeps the rectangle's
    // default.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

Image* Picture(GameObject* object, const std::string& sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    // An empty path skips the load and leaves the image without a sprite, so `color` fills the
    // rectangle; with a sprite it acts as a tint.
    if (!sprite.empty()) image->sprite = Sprite::Load(sprite);
    image->color = color;
    return image;
}

Text* Label(GameObject* parent, int fontSize, Color color) {
    GameObject* label = GameObject::Create("Text", parent);
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    // A press on the text then reaches the button under it.
    text->raycastTarget = false;
    return text;
}

void LocalisedLabel(GameObject* parent, const std::string& langKey, int fontSize, Color color) {
    Label(parent, fontSize, color)->gameObject()->AddComponent<Locializer>()->LangKey = langKey;
}

Button* MakeButton(GameObject* object, const std::string& sprite, Color color) {
    Image* image = Picture(object, sprite, color);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}
}
