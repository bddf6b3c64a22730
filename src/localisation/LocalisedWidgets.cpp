/*
 * Builds labels and buttons whose text follows the player's language. Each goes through
 * LocalisedLabel, which makes a plain label and attaches a Locializer holding the key; the buttons
 * add a picture underneath and fit the label to it.
 */
#include "localisation/LocalisedWidgets.h"

#include "localisation/Locializer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Widgets {

Text* LocalisedLabel(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size,
                     int fontSize, Color color, Vector2 anchor, Vector2 pivot) {
    Text* text = Label(name, parent, position, size, fontSize, color, anchor, pivot);
    // The Locializer reads the key when it starts, so the key has to be set here, right after the
    // component is added.
    text->gameObject()->AddComponent<Locializer>()->LangKey = langKey;
    return text;
}

Text* Title(GameObject* plate, const std::string& langKey, Vector2 position, Vector2 size, int fontSize, Color color) {
    return Fitted(LocalisedLabel("Title", plate, langKey, position, size, fontSize, color));
}

Button* PlateButton(const char* name, GameObject* parent, const std::string& plate, const char* langKey, Vector2 position,
                    int fontSize) {
    Button* button = MakeButton(Picture(name, parent, plate, position));
    const Vector2 size = button->GetComponent<RectTransform>()->sizeDelta;
    // The label area comes from the picture's own size less a margin: a 300 by 120 plate leaves
    // 260 by 90.
    Fitted(LocalisedLabel("Text", button->gameObject(), langKey, {0, 4}, {size.x - 40, size.y - 30}, fontSize));
    return button;
}

Button* PillButton(const char* name, GameObject* parent, const char* langKey, Vector2 position, bool video) {
    Image* plate = Picture(name, parent, video ? "UI/Signin/BtnVideo" : "UI/Signin/BtnPink", position);
    // The film sign takes part of the video plate, so its label is shifted by 36 and narrowed from
    // 260 to 190.
    Fitted(LocalisedLabel("Label", plate->gameObject(), langKey, {video ? 36.0f : 0.0f, 0}, {video ? 190.0f : 260.0f, 80}, 38));
    return MakeButton(plate);
}

}  // namespace Widgets

Text* UiParts::Label(const char* name, GameObject* parent, const std::string& langKey, Vector2 position, Vector2 size,
                     int fontSize, Color color) {
    // The qualified name is needed: a bare Label here would find this function's own name first.
    return langKey.empty() ? Widgets::Label(name, parent, position, size, fontSize, color)
                           : LocalisedLabel(name, parent, langKey, position, size, fontSize, color);
}
