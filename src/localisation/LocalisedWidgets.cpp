#include "localisation/LocalisedWidgets.h"

#include "localisation/Locializer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace UiParts {

GameObject* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size, Vector2 anchor) {
    GameObject* object = GameObject::Create(name, parent);
    Widgets::Place(object, anchor, position, size);
    return object;
}

GameObject* Stretched(const char* name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

Image* Picture(const char* name, GameObject* parent, const std::string& sprite, Vector2 position, Vector2 anchor) {
    auto loaded = Sprite::Load(sprite);
    const Vector2 size =
        loaded ? Vector2{static_cast<float>(loaded->rect.width), static_cast<float>(loaded->rect.height)} : Vector2{100, 100};
    auto* image = Rect(name, parent, position, size, anchor)->AddComponent<Image>();
    image->sprite = std::move(loaded);
    image->raycastTarget = false;
    return image;
}

Text* Label(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size, int fontSize,
            Color color) {
    Text* text = Widgets::Label(parent, name, {0.5f, 0.5f}, position, size, fontSize, color);
    if (!langKey.empty()) text->gameObject()->AddComponent<Locializer>()->LangKey = langKey;
    return text;
}

Text* Fitted(Text* label) {
    // Below two thirds of its size a label stops shrinking and takes a second line.
    label->minFontSize = label->fontSize * 2 / 3;
    return label;
}

Text* Title(GameObject* plate, const std::string& langKey, Vector2 position, Vector2 size, int fontSize, Color color) {
    return Fitted(Label("Title", plate, langKey, position, size, fontSize, color));
}

Button* PlateButton(const char* name, GameObject* parent, const std::string& plate, const char* langKey, Vector2 position,
                    int fontSize) {
    Button* button = MakeButton(Picture(name, parent, plate, position));
    const Vector2 size = button->GetComponent<RectTransform>()->sizeDelta;
    Fitted(Label("Text", button->gameObject(), langKey, {0, 4}, {size.x - 40, size.y - 30}, fontSize));
    return button;
}

Button* MakeButton(Image* image) {
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

Button* PillButton(const char* name, GameObject* parent, const char* langKey, Vector2 position, bool video) {
    Image* plate = Picture(name, parent, video ? "UI/Signin/BtnVideo" : "UI/Signin/BtnPink", position);
    Fitted(Label("Label", plate->gameObject(), langKey, {video ? 36.0f : 0.0f, 0}, {video ? 190.0f : 260.0f, 80}, 38));
    return MakeButton(plate);
}

Image* Veil(GameObject* parent) {
    auto* veil = Stretched("Veil", parent)->AddComponent<Image>();
    veil->color = Shade;
    return veil;
}

}  // namespace UiParts
