/*
 * Runs the popup of a day that pays coins, in up to two steps. Collecting signs the day, flies the
 * coins and brings up the extra plate, where a video pays the day's value again; doubling signs
 * the day with twice the value after a video and then closes. The signing itself is done by the
 * UISigninPanel on the popup's parent, so the popup has to be its direct child. SignItem must be
 * set before Start, which writes its value on the plate.
 */
#include "economy/signin/UIGetCoinPopupBox.h"

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/Misc.h"
#include "economy/coins/CoinGroup.h"
#include "economy/coins/EconomyManager.h"
#include "economy/signin/UISigninPanel.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/animation/Tween.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
constexpr Vector3 Half{0.5f, 0.5f, 1}, Full{1, 1, 1};
constexpr float PopSeconds = 0.2f;

// A plate that was not found counts as a missing button, so both cases end in the error log.
void Wire(UIGetCoinPopupBox& popup, GameObject* box, const char* name, void (UIGetCoinPopupBox::*handler)()) {
    GameObject* control = box ? box->Find(name) : nullptr;
    auto* button = control ? control->GetComponent<Button>() : nullptr;
    if (button) button->onClick.AddListener(popup, handler);
    else Debug::LogError(std::string("coin-day popup has no button ") + name);
}
}  // namespace

void UIGetCoinPopupBox::Start() {
    // Read once and kept, so SignToday signs the day that was current when the popup started.
    day = DataManager::Instance->DataUser.SignDays;
    optionBackBox = gameObject()->Find("OptionBackBox");
    extraBackBox = gameObject()->Find("ExtraBackBox");
    Wire(*this, optionBackBox.Get(), "GetCoinBtn", &UIGetCoinPopupBox::OnGetCoinBtnClick);
    Wire(*this, optionBackBox.Get(), "GetDoubleCoinBtn", &UIGetCoinPopupBox::OnGetDoubleCoinBtnClick);
    Wire(*this, extraBackBox.Get(), "GetExtraCoinBtn", &UIGetCoinPopupBox::OnGetExtraCoinBtnClick);
    Wire(*this, extraBackBox.Get(), "CloseBtn", &UIGetCoinPopupBox::OnCloseBtnClick);
    if (GameObject* amount = optionBackBox ? optionBackBox->Find("Amount") : nullptr)
        if (auto* text = amount->GetComponent<Text>()) text->text = "+" + std::to_string(SignItem.Value);
}

void UIGetCoinPopupBox::FlyCoins(std::function<void(UIGetCoinPopupBox&)> landed) {
    Ref<UIGetCoinPopupBox> self = this;
    CoinGroup::FlyFor(*gameObject(), [self, landed] {
        if (UIGetCoinPopupBox* popup = self.Get()) landed(*popup);
    });
}

bool UIGetCoinPopupBox::SignToday(int coins) {
    auto* panel = gameObject()->parent()->GetComponent<UISigninPanel>();
    if (!panel) {
        Debug::LogError("coin-day popup outside the sign-in panel: the day is not signed");
        return false;
    }
    if (panel->SignIn(day, TapDate, coins)) return true;
    // The popup closes itself here, so a caller that gets false has only to return.
    ShrinkAndClose(optionBackBox.Get());
    return false;
}

void UIGetCoinPopupBox::ShrinkAndClose(GameObject* part) {
    Ref<GameObject> self = gameObject();
    // Two closings can overlap, as when the close button is pressed while the extra coins fly;
    // through the Ref the later one finds nothing left to destroy.
    const auto close = [self] {
        if (GameObject* popup = self.Get()) GameObject::Destroy(popup);
    };
    if (part) Tween::ScaleTo(*part, Half, PopSeconds, Ease::InBack, close);
    else close();
}

void UIGetCoinPopupBox::OnGetCoinBtnClick() {
    // dayPaid is tested first, so a second press returns before it reaches SignToday.
    if (dayPaid || !SignToday(SignItem.Value)) return;
    dayPaid = true;
    if (optionBackBox) optionBackBox->SetActive(false);
    FlyCoins([](UIGetCoinPopupBox& popup) {
        if (popup.optionBackBox) popup.optionBackBox->SetActive(false);
        if (GameObject* extra = popup.extraBackBox.Get()) {
            extra->SetActive(true);
            // The plate is built at full size, so it is set to half here to give the tween
            // something to grow from.
            extra->transform.localScale = Half;
            Tween::ScaleTo(*extra, Full, PopSeconds, Ease::OutBack);
            if (GameObject* text = extra->Find("ExtraCoin/ExtraText"))
                if (auto* label = text->GetComponent<Text>()) label->text = "+" + std::to_string(popup.SignItem.Value);
        }
    });
}

// `taken` points to the flag of the payment in question, dayPaid or extraPaid, so one routine
// serves both videos.
void UIGetCoinPopupBox::PayAfterVideo(bool UIGetCoinPopupBox::*taken, std::function<bool(UIGetCoinPopupBox&, int)> pay,
                                      std::function<void(UIGetCoinPopupBox&)> landed) {
    Ref<UIGetCoinPopupBox> self = this;
    Misc::RequestAd(
        [self, taken, pay, landed](int value) {
            UIGetCoinPopupBox* popup = self.Get();
            // The order matters. The flag is tested before `pay`, because the day may have been
            // collected while the request was open, and it is set only after `pay` succeeds, so
            // that a failed extra payment can be tried again.
            if (!popup || popup->*taken || !pay(*popup, value)) return;
            popup->*taken = true;
            popup->FlyCoins(landed);
        },
        SignItem.Value);
}

void UIGetCoinPopupBox::OnGetDoubleCoinBtnClick() {
    // The request carries the single value and the doubling happens here: for a day of 20, a
    // callback value of 20 signs the day with 40 coins.
    PayAfterVideo(
        &UIGetCoinPopupBox::dayPaid, [](UIGetCoinPopupBox& popup, int value) { return popup.SignToday(2 * value); },
        [](UIGetCoinPopupBox& popup) { popup.ShrinkAndClose(popup.optionBackBox.Get()); });
}

void UIGetCoinPopupBox::OnGetExtraCoinBtnClick() {
    // The day was signed before this plate came up, so the payment goes straight to EconomyManager
    // and leaves the calendar alone.
    PayAfterVideo(
        &UIGetCoinPopupBox::extraPaid, [](UIGetCoinPopupBox&, int value) { return EconomyManager::Pay("signextra", value); },
        [](UIGetCoinPopupBox& popup) {
            if (popup.optionBackBox) popup.optionBackBox->SetActive(false);
            popup.ShrinkAndClose(popup.extraBackBox.Get());
        });
}

// Gives up just the extra coins, since the day's own are saved by the time this button can be
// seen.
void UIGetCoinPopupBox::OnCloseBtnClick() {
    MenuSounds::Play("effect_button");
    if (optionBackBox) optionBackBox->SetActive(false);
    ShrinkAndClose(extraBackBox.Get());
}

void UIGetCoinPopupBox::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["SignItem"] = {{"Value", SignItem.Value}, {"Category", static_cast<int>(SignItem.Category)}};
    out["day"] = day;
}
