/*
 * Pays out a coin gift in one of two modes, chosen in Start by whether BeDisabledObjs holds
 * anything. With an empty list the player collects or doubles, and both go through Collect, which
 * restarts the period. With a floating gift in the list a video pays, the period is left alone and
 * the listed objects are destroyed. The list therefore has to be filled before Start runs.
 */
#include "economy/gifts/UIPopupBoxAd.h"

#include <nlohmann/json.hpp>

#include "data/Misc.h"
#include "data/PlayerSave.h"
#include "economy/coins/CoinGroup.h"
#include "economy/coins/EconomyManager.h"
#include "economy/gifts/IGiftButton.h"
#include "economy/gifts/TextTimer.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// Connects the button at `path` to `handler`; a path without an object or a Button is passed over.
void Wire(UIPopupBoxAd& popup, const char* path, void (UIPopupBoxAd::*handler)()) {
    if (GameObject* control = popup.gameObject()->Find(path))
        if (auto* button = control->GetComponent<Button>()) button->onClick.AddListener(popup, handler);
}
}  // namespace

void UIPopupBoxAd::Start() {
    // Replaces any price written before Start, so the text reads "+5".
    Price = GiftCoins;
    if (Text* text = PriceText.Get()) text->text = "+" + std::to_string(Price);
    GameObject& popup = *gameObject();
    Wire(*this, "Box/GetBtn", &UIPopupBoxAd::OnGetBtnClick);
    Wire(*this, "Box/DoubleRewardBtn", &UIPopupBoxAd::OnDoubleRewardBtnClick);
    Wire(*this, "Box/AdBtn", &UIPopupBoxAd::OnAdBtnClick);
    Wire(*this, "Box/CloseBtn", &UIPopupBoxAd::OnCloseBtnClick);
    // A floating gift's popup takes the gift with a video; the game screen's own offers the period's choices.
    const bool floating = !BeDisabledObjs.empty();
    for (const char* path : {"Box/GetBtn", "Box/DoubleRewardBtn"})
        if (GameObject* control = popup.Find(path)) control->SetActive(!floating);
    if (GameObject* ad = popup.Find("Box/AdBtn")) ad->SetActive(floating);
}

void UIPopupBoxAd::Collect(int coins, const char* tag) {
    if (collected) return;
    // The period restarts with the coins it pays, in one save; a save that fails leaves the gift there.
    const auto restartPeriod = [](PlayerSave& save) {
        // TextTimer counts from the time stored under this key, so writing the present moment
        // starts a full period.
        save.Set({TextTimer::SpawnTimeKey, Clock::FormatIso8601(Clock::UtcNow())});
    };
    if (!EconomyManager::Pay(tag, coins, restartPeriod)) return;
    // Set only once the payment is saved, so that after a failed save the player can press again.
    collected = true;
    Ref<GameObject> self = gameObject();
    // The popup may be closed by its button while the coins still fly, so the callback tests a Ref
    // before it destroys anything.
    CoinGroup::FlyFor(*gameObject(), [self] {
        if (GameObject* popup = self.Get()) GameObject::Destroy(popup);
    });
    // The game screen is looked for beside the popup, under the same parent. This comes after the
    // save, so that a countdown read from the stored start finds the new period.
    GameObject* screen = gameObject()->parent() ? gameObject()->parent()->Find("GamePanel") : nullptr;
    if (auto* button = screen ? screen->GetComponent<IGiftButton>() : nullptr) button->RecoverOrStartTextTimer();
    else Debug::LogWarning("the coin-gift popup found no game screen beside it to restart the gift countdown");
}

void UIPopupBoxAd::OnGetBtnClick() { Collect(Price, "boxGet1"); }

void UIPopupBoxAd::OnDoubleRewardBtnClick() {
    Ref<UIPopupBoxAd> self = this;
    // Asks with twice the price, 10 for a price of 5. The player may collect while the request is
    // open; Collect then pays nothing more.
    Misc::RequestAd(
        [self](int value) {
            if (UIPopupBoxAd* popup = self.Get()) popup->Collect(value, "boxGet2");
        },
        2 * Price);
}

void UIPopupBoxAd::OnAdBtnClick() {
    Ref<UIPopupBoxAd> self = this;
    Misc::RequestAd(
        [self](int value) {
            UIPopupBoxAd* popup = self.Get();
            if (!popup) return;
            const bool floating = !popup->BeDisabledObjs.empty();
            // A payment that fails leaves the gift and the popup where they are.
            if (!EconomyManager::Pay(floating ? "boxGet" : "", value) || !floating) return;
            // The list is moved out of the popup first, because the popup is itself in it and the
            // loop must not depend on a member of an object being destroyed.
            for (const auto& object : std::exchange(popup->BeDisabledObjs, {}))
                if (GameObject* gone = object.Get()) GameObject::Destroy(gone);
        },
        Price);
}

void UIPopupBoxAd::OnCloseBtnClick() {
    MenuSounds::Play("effect_button");
    // For a floating gift this callback destroys the gift, so that it goes together with its
    // popup.
    if (OnCloseBox) OnCloseBox();
    GameObject::Destroy(gameObject());
}

void UIPopupBoxAd::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Price"] = Price;
    out["BeDisabledObjs"] = BeDisabledObjs.size();
}
