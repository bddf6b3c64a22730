/*
 * Builds the payment popup, the too-few-coins notice and the flying coin in code, and registers
 * each builder under a template path. BuildEconomy also readies the screen's root for the coin
 * flights. The object names given here matter, because the popup's code looks its parts up by
 * path.
 */
#include "economy/coins/CoinsLayout.h"

#include <string>

#include "economy/coins/CoinFly.h"
#include "economy/coins/CoinGroup.h"
#include "economy/coins/UIInsufficientHintPopupBox.h"
#include "economy/coins/UIPaymentConfirmPopupBox.h"
#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

using namespace Widgets;

namespace {
constexpr const char* FlyingCoinPath = "Prefabs/FlyingCoin";

// A popup's root: a shade over the whole screen that takes every press, and its box.
GameObject* PopupBox(GameObject& root, const char* titleKey) {
    Veil(&root);
    GameObject* box = Picture("BacBox", &root, "UI/Economy/PopupPlate", {0, 40})->gameObject();
    // The header band, between its two pins.
    Title(box, titleKey, {0, 310}, {620, 104}, 58);
    return box;
}

// UIPaymentConfirmPopupBox finds these children as "BacBox/IconImg", "BacBox/UnlockValueText",
// "BacBox/CancelBtn" and "BacBox/ConfirmBtn". A part renamed only here is not found, and its step
// is skipped without an error.
void MakePaymentConfirmPopupBox(GameObject& root) {
    GameObject* box = PopupBox(root, "unlock_title");
    auto* icon = Rect("IconImg", box, {0, 100}, {280, 280})->AddComponent<Image>();
    icon->raycastTarget = false;
    icon->preserveAspect = true;
    Picture("Coin", box, "UI/Economy/Coin", {-70, -110})->rectTransform()->sizeDelta = {84, 84};
    Text* price = Label("UnlockValueText", box, {90, -106}, {200, 96}, 64);
    price->alignment = TextAnchor::MiddleLeft;
    // Neither button gets a listener here; the popup binds both when it starts.
    PlateButton("CancelBtn", box, "UI/Economy/CancelBtn", "unlock_cancel", {-200, -270}, 52);
    PlateButton("ConfirmBtn", box, "UI/Economy/ConfirmBtn", "unlock_confirm", {200, -270}, 52);
    root.AddComponent<UIPaymentConfirmPopupBox>();
}

void MakeInsufficientHintPopupBox(GameObject& root) {
    GameObject* box = PopupBox(root, "coins_short_title");
    Picture("CoinPurse", box, "UI/Economy/CoinPurse", {0, 110})->rectTransform()->sizeDelta = {250, 250};
    LocalisedLabel("HintText", box, "coins_short_hint", {0, -90}, {700, 140}, 42);
    auto* popup = root.AddComponent<UIInsufficientHintPopupBox>();
    PlateButton("CancelBtn", box, "UI/Economy/ConfirmBtn", "coins_short_ok", {0, -270}, 52)
        ->onClick.AddListener(*popup, &UIInsufficientHintPopupBox::OnCancelBtnClick);
}

void MakeFlyingCoin(GameObject& root) {
    Place(&root, {}, {96, 96});
    Paint(&root, Sprite::Load("UI/Economy/Coin"))->raycastTarget = false;
    // CoinFly sits on the template's own root, where CoinGroup::Fly looks for it to place the
    // coin.
    root.AddComponent<CoinFly>();
}

}  // namespace

void BuildEconomy(GameObject& screenRoot) {
    Prefab::Register("Prefabs/PaymentConfirmPopupBox", MakePaymentConfirmPopupBox);
    Prefab::Register("Prefabs/InsufficientHintPopupBox", MakeInsufficientHintPopupBox);
    Prefab::Register(FlyingCoinPath, MakeFlyingCoin);
    // The root keeps a rectangle or canvas it already has.
    if (!screenRoot.GetComponent<RectTransform>()) screenRoot.AddComponent<RectTransform>();
    if (!screenRoot.GetComponent<Canvas>()) screenRoot.AddComponent<Canvas>();
    // Added without a check, so call this once per root. It must be the root itself, since
    // CoinGroup::FlyFor looks for the group there.
    screenRoot.AddComponent<CoinGroup>()->FlyingCoinBlueprint = FlyingCoinPath;
}
