/*
 * Registers builders for two popups and the flying coin under their prefab paths, then equips the
 * screen's root with a coin group that refers to the coin by the same path. Each builder fills the
 * root object it is handed. Both popups start from PopupBox, add their own pictures, labels and
 * buttons to the box it returns, and put their controlling component on the root, not on the box.
 */
#include "scenes/EconomyLayout.h"

#include <string>

#include "economy/CoinFly.h"
#include "economy/CoinGroup.h"
#include "economy/UIInsufficientHintPopupBox.h"
#include "economy/UIPaymentConfirmPopupBox.h"
#include "localisation/Locializer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {
// Shared by the registration and the coin group, so the two cannot drift apart.
constexpr const char* FlyingCoinPath = "Prefabs/FlyingCoin";
constexpr Color Plum{122, 58, 96, 255};
// Alpha 140 of 255 is about 55 percent, so the screen behind stays visible.
constexpr Color Shade{64, 28, 52, 140};
constexpr Vector2 Centre{0.5f, 0.5f};

Image* Picture(GameObject* parent, const char* name, const char* sprite, Vector2 position, Vector2 size,
               Vector2 anchor = Centre) {
    return Widgets::Picture(parent, name, Sprite::Load(sprite), anchor, position, size);
}

Text* Label(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize) {
    return Widgets::Label(parent, name, Centre, position, size, fontSize, Plum);
}

// No text is set here; the Locializer sits on the same object as the Text and is given the key.
void LocalisedLabel(GameObject* parent, const char* name, const char* langKey, Vector2 position, Vector2 size, int fontSize) {
    Label(parent, name, position, size, fontSize)->gameObject()->AddComponent<Locializer>()->LangKey = langKey;
}

// The label is 300 wide on a plate of 320, which leaves 10 units at either end. The button comes
// back without a listener, so the caller attaches one where it is needed.
Button* PlateButton(GameObject* parent, const char* name, const char* sprite, const char* langKey, Vector2 position) {
    Image* plate = Picture(parent, name, sprite, position, {320, 124});
    plate->raycastTarget = true;
    auto* button = plate->gameObject()->AddComponent<Button>();
    button->targetGraphic = plate;
    LocalisedLabel(plate->gameObject(), "Text", langKey, {0, 4}, {300, 100}, 52);
    return button;
}

// A popup's root: a shade over the whole screen that takes every press, and its box.
GameObject* PopupBox(GameObject& root, const char* titleKey) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<Image>()->color = Shade;
    GameObject* box = Picture(&root, "BacBox", "UI/Economy/PopupPlate", {0, 40}, {860, 760})->gameObject();
    // The box reaches 380 above its centre. The title spans 255 to 365, which leaves 15 units
    // under the top edge.
    LocalisedLabel(box, "Title", titleKey, {0, 310}, {760, 110}, 58);
    return box;
}

void MakePaymentConfirmPopupBox(GameObject& root) {
    GameObject* box = PopupBox(root, "unlock_title");
    Widgets::Picture(box, "IconImg", nullptr, Centre, {0, 100}, {280, 280});
    Picture(box, "Coin", "UI/Economy/Coin", {-70, -110}, {84, 84});
    Text* price = Label(box, "UnlockValueText", {90, -106}, {200, 96}, 64);
    // Left alignment keeps the price beside the coin however many digits it has: the coin ends at
    // -70 + 42 = -28 and the label starts at 90 - 100 = -10.
    price->alignment = TextAnchor::MiddleLeft;
    // The two plates span -360 to -40 and 40 to 360, so 80 units lie between them.
    PlateButton(box, "CancelBtn", "UI/Economy/CancelBtn", "unlock_cancel", {-200, -270});
    PlateButton(box, "ConfirmBtn", "UI/Economy/ConfirmBtn", "unlock_confirm", {200, -270});
    root.AddComponent<UIPaymentConfirmPopupBox>();
}

void MakeInsufficientHintPopupBox(GameObject& root) {
    GameObject* box = PopupBox(root, "coins_short_title");
    Picture(box, "CoinPurse", "UI/Economy/CoinPurse", {0, 110}, {250, 250});
    Text* hint = Label(box, "HintText", {0, -90}, {700, 140}, 42);
    hint->gameObject()->AddComponent<Locializer>()->LangKey = "coins_short_hint";
    // Added before the button because the listener captures this pointer. The button sits under
    // the same root as the component it calls.
    auto* popup = root.AddComponent<UIInsufficientHintPopupBox>();
    PlateButton(box, "CancelBtn", "UI/Economy/ConfirmBtn", "coins_short_ok", {0, -270})->onClick.AddListener([popup] {
        popup->OnCancelBtnClick();
    });
}

void MakeFlyingCoin(GameObject& root) {
    Widgets::Place(&root, Centre, {}, {96, 96});
    auto* image = root.AddComponent<Image>();
    image->sprite = Sprite::Load("UI/Economy/Coin");
    // A coin in flight must not swallow presses meant for the controls under it.
    image->raycastTarget = false;
    root.AddComponent<CoinFly>();
}

}  // namespace

void BuildEconomy(GameObject& screenRoot) {
    Prefab::Register("Prefabs/PaymentConfirmPopupBox", MakePaymentConfirmPopupBox);
    Prefab::Register("Prefabs/InsufficientHintPopupBox", MakeInsufficientHintPopupBox);
    Prefab::Register(FlyingCoinPath, MakeFlyingCoin);
    // The root may already be a canvas, so these two are added only when missing. The coin group
    // is added without such a check, so call this once for a root.
    if (!screenRoot.GetComponent<RectTransform>()) screenRoot.AddComponent<RectTransform>();
    if (!screenRoot.GetComponent<Canvas>()) screenRoot.AddComponent<Canvas>();
    screenRoot.AddComponent<CoinGroup>()->FlyingCoinBlueprint = FlyingCoinPath;
}
