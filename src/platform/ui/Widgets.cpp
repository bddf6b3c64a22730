/*
 * Creates and adjusts interface objects, and calls can be nested, as in MakeButton(Picture(...)).
 * Placing runs through Place or Stretch, which both get the rectangle from RectOf, so an object
 * can be placed again after it was made. Picture and Label switch presses off for what they
 * create; MakeButton switches them back on.
 */
#include "platform/ui/Widgets.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Widgets {
namespace {
constexpr float OutlineWidth = 6;
constexpr Vector2 MissingPictureSize{100, 100};

// Reuses a rectangle that is already there, which is what lets Filling restretch a label that Rect
// has placed.
RectTransform* RectOf(GameObject* object) {
    auto* rect = object->GetComponent<RectTransform>();
    return rect ? rect : object->AddComponent<RectTransform>();
}
}  // namespace

RectTransform* Place(GameObject* object, Vector2 position, Vector2 size, Vector2 anchor, Vector2 pivot) {
    RectTransform* rect = RectOf(object);
    // Both anchors meet in one point, so sizeDelta is the size itself and not a difference from
    // the parent's size.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor, Vector2 pivot) {
    GameObject* object = GameObject::Create(name, parent);
    Place(object, position, size, anchor, pivot);
    return object;
}

RectTransform* Stretch(GameObject* object, float inset) {
    RectTransform* rect = RectOf(object);
    rect->Stretch();
    // On stretched anchors sizeDelta is added to the parent's size: an inset of 6 gives -12 on
    // both axes, 6 for either side.
    if (inset != 0) rect->sizeDelta = {-2 * inset, -2 * inset};  // no inset keeps a plain zero, not -0
    return rect;
}

GameObject* Stretched(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    Stretch(object);
    return object;
}

Image* Picture(const char* name, GameObject* parent, const std::string& sprite, Vector2 position, Vector2 anchor) {
    auto loaded = Sprite::Load(sprite);
    // The size has to be read before `loaded` is moved into the image below.
    const Vector2 size =
        loaded ? Vector2{static_cast<float>(loaded->rect.width), static_cast<float>(loaded->rect.height)} : MissingPictureSize;
    auto* image = Rect(name, parent, position, size, anchor)->AddComponent<Image>();
    image->sprite = std::move(loaded);
    image->raycastTarget = false;
    return image;
}

// Position and anchor stay as they were. A 200 x 100 sprite fitted into 100 x 100 is drawn 100 x
// 50.
Image* FitInto(Image* picture, Vector2 size) {
    picture->rectTransform()->sizeDelta = size;
    picture->preserveAspect = true;
    return picture;
}

Image* Paint(GameObject* object, std::shared_ptr<Sprite> sprite, Color color) {
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

Text* Label(const char* name, GameObject* parent, Vector2 position, Vector2 size, int fontSize, Color color, Vector2 anchor,
            Vector2 pivot) {
    auto* text = Rect(name, parent, position, size, anchor, pivot)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}

// Works from the size the label has now, so set fontSize first. Multiplying before the integer
// division matters: 40 * 2 / 3 is 26, while 2 / 3 alone would be 0.
Text* Fitted(Text* label) {
    // Below two thirds of its size a label stops shrinking and takes a second line.
    label->minFontSize = label->fontSize * 2 / 3;
    return label;
}

Text* Filling(Text* label) {
    Stretch(label->gameObject());
    return label;
}

Button* MakeButton(Image* picture) {
    picture->raycastTarget = true;
    auto* button = picture->gameObject()->AddComponent<Button>();
    button->targetGraphic = picture;
    return button;
}

Image* Veil(GameObject* object, Color color) {
    Stretch(object);
    return Paint(object, nullptr, color);
}

// The outline is the part of the object's own plum image that the inset child leaves uncovered.
// The object's size is not set here, and presses on the fill go to the outer image.
void OutlinedPanel(GameObject* object, Color fill) {
    Paint(object, nullptr, Palette::Plum);
    GameObject* inner = GameObject::Create("Fill", object);
    Stretch(inner, OutlineWidth);
    Paint(inner, nullptr, fill)->raycastTarget = false;
}

}  // namespace Widgets
