/*
 * Builds the coin-gift popup and the floating gift as object trees and registers each builder
 * under a path, so that Prefab::Instantiate can make them by name. UIPopupBoxAd finds its buttons
 * by their names and nesting, so those have to match the paths it uses.
 */
#include "economy/gifts/GiftLayout.h"

#include "economy/gifts/CoinGift.h"
#include "economy/gifts/UIPopupBoxAd.h"
#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Widgets;

namespace {
constexpr Vector2 GiftSize{170, 170};

std::string Art(const char* name) { return std::string("UI/Signin/") + name; }

void BuildGiftPopup(GameObject& root) {
    Veil(&root);
    GameObject* box = Picture("Box", &root, Art("PopupPlate"), {0, 0})->gameObject();
    // On the plate's inner panel, between the two corner stars.
    Title(box, "gift_title", {0, 222}, {520, 100}, 46);
    // The present and what is in it: coins.
    Picture("Gift", box, Art("GiftBox"), {-190, 90})->rectTransform()->sizeDelta = {170, 170};
    Picture("Coins", box, Art("CoinPile"), {-10, 80})->rectTransform()->sizeDelta = {160, 160};
    Text* price = Label("PriceText", box, {160, 80}, {180, 100}, 64);
    // UIPopupBoxAd passes over a path it cannot find, so a renamed button would stay on screen and
    // do nothing.
    PillButton("GetBtn", box, "gift_collect", {-170, -200}, false);
    PillButton("DoubleRewardBtn", box, "gift_double", {170, -200}, true);
    // Centred between the two buttons above, at x 0 against -170 and 170: the popup shows either
    // this one or that pair.
    PillButton("AdBtn", box, "gift_video", {0, -200}, true);
    MakeButton(Picture("CloseBtn", box, Art("BtnClose"), {335, 275}));
    root.AddComponent<UIPopupBoxAd>()->PriceText = price;
}

void BuildFloatingGift(GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->sizeDelta = GiftSize;
    // Picture and button sit on the root itself, because CoinGift looks for the Button on its own
    // object.
    MakeButton(Paint(&root, Sprite::Load(Art("GiftBox"))));
    root.AddComponent<CoinGift>();
}
}  // namespace

void RegisterGiftTemplates() {
    Prefab::Register("Prefabs/AdPopupBox", BuildGiftPopup);
    Prefab::Register("Prefabs/CoinGift", BuildFloatingGift);
}
