/*
 * Fills the sign-in calendar from the catalogue and takes the player through one day of it.
 * OnEnable paints every slot and arms today's with a button; a tap reaches TapHandler, which opens
 * a coin or prop popup carrying the reward and the tapped date. SignIn pays, advances the day
 * counter and repaints, or arms the slot again when the payment fails. Slots and catalogue entries
 * are matched by index, so the order of the container's children is the order of the days.
 */
#include "economy/signin/UISigninPanel.h"

#include <nlohmann/json.hpp>

#include "character/models/PropAssets.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "data/PlayerSave.h"
#include "economy/coins/EconomyManager.h"
#include "economy/signin/UIGetCoinPopupBox.h"
#include "economy/signin/UIGetItemPopupBox.h"
#include "localisation/LocialManager.h"
#include "menus/dressup/MenuSounds.h"
#include "platform/animation/Tween.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/render/Sprite.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Zero-based: days 0 to 14 make the fifteen slots.
constexpr int LastDay = 14;

GameObject* StatusOf(GameObject& slot) { return slot.Find("Status"); }

void SetText(GameObject& slot, const char* name, const std::string& value) {
    if (GameObject* object = slot.Find(name))
        if (auto* text = object->GetComponent<Text>()) text->text = value;
}
}  // namespace

void UISigninPanel::Awake() {
    ScalablePanel::Awake();
    // Keyed by sprite name, so the status strings passed to ShowStatus must equal the names of
    // these sprites.
    for (const auto& sprite : StatusSprs)
        if (sprite) StatusDic[sprite->name] = sprite;
}

void UISigninPanel::Start() { ShowRewards(); }

void UISigninPanel::ShowRewards() {
    if (!SigninItemsContainer || !DataManager::Instance) return;
    const DataManager& data = *DataManager::Instance;
    const auto& days = ItemsOf(data.DataSignItems.SignItemList);
    const LocialManager& texts = *Singleton<LocialManager>::Instance();
    // Stops at the shorter of the two lists, so a slot without a reward keeps what its template
    // shows.
    for (int i = 0; i < SigninItemsContainer->childCount() && i < static_cast<int>(days.size()); ++i) {
        GameObject& slot = *SigninItemsContainer->GetChild(i);
        const SignItem& reward = days[static_cast<std::size_t>(i)];
        // Labels count from one: slot 0 reads day 1. Without the "sign_day" text the fallback
        // "{0}" leaves the bare number.
        SetText(slot, "DayText", texts.GetLocialFormat("sign_day", {std::to_string(i + 1)}, "{0}"));
        SetText(slot, "ValueText", reward.Category == ESignItemCategory::Coin ? "x" + std::to_string(reward.Value) : "");
        // Only prop days need a picture looked up; a coin slot keeps the icon it already has.
        if (reward.Category != ESignItemCategory::Prop) continue;
        for (const PropData& prop : ItemsOf(data.DataJsonPropDat.PropDataList))
            if (prop.Id == reward.Id)
                if (GameObject* icon = slot.Find("Icon"))
                    if (auto* image = icon->GetComponent<Image>()) image->sprite = PropAssets::LoadSprite(prop.IconPath);
    }
}

void UISigninPanel::OnEnable() {
    // Replaces the base class's opening: the box is held at half size until GrowIn has waited
    // ShowDelay, while the slots are painted at once.
    if (box) box->transform.localScale = {0.5f, 0.5f, 1};
    StartCoroutine(GrowIn());
    auto* game = Singleton<GameManager>::Instance();
    if (SigninItemsContainer) RefreshSigninItemsStatus(*SigninItemsContainer, game->HasSigned(), game->IsCompleteSign());
}

Routine UISigninPanel::GrowIn() {
    co_await Seconds{ShowDelay};
    if (box) Tween::ScaleTo(*box, {1, 1, 1}, 0.2f, Ease::OutBack);
}

void UISigninPanel::OnDisable() {
    // The next showing arms today's slot afresh.
    if (Button* button = tapBtn.Get()) GameObject::Destroy(button);
    // Cleared so that Describe and the next refresh do not take the removed button for today's.
    tapBtn = nullptr;
}

void UISigninPanel::ShowStatus(GameObject& slot, const char* status) {
    GameObject* shown = StatusOf(slot);
    if (!shown) return;
    auto* image = shown->GetComponent<Image>();
    const auto found = StatusDic.find(status);
    // With no sprite of that name the slot keeps its present picture.
    if (image && found != StatusDic.end()) image->sprite = found->second;
}

// Paints the slots from the saved day count and leaves at most one armed. It can run again while
// the panel is open, as SignIn does after a failed payment.
void UISigninPanel::RefreshSigninItemsStatus(GameObject& container, bool hasSigned, bool isCompleteSign) {
    const int slots = container.childCount();
    // A completed calendar returns before any slot is armed. The day count is back at 0 by then
    // and would otherwise show an empty calendar.
    if (isCompleteSign) {
        for (int i = 0; i < slots; ++i) ShowStatus(*container.GetChild(i), "has_signed");
        ShowHint("sign_hint_complete");
        return;
    }
    ShowHint(hasSigned ? "sign_hint" : "sign_hint_today");
    const User& user = DataManager::Instance->DataUser;
    const auto& days = ItemsOf(DataManager::Instance->DataSignItems.SignItemList);
    // SignDays counts the days signed, so before today's signing it is also today's index. With
    // SignDays 3 and today unsigned, slots 0 to 2 are signed and slot 3 waits; once today is
    // signed SignDays is 4, today is still 3, and slot 4 shows as yet to come.
    const int today = hasSigned ? user.SignDays - 1 : user.SignDays;
    for (int i = 0; i < slots; ++i) {
        GameObject& slot = *container.GetChild(i);
        if (i < today || (i == today && hasSigned)) {
            ShowStatus(slot, "has_signed");
        } else if (i == today) {
            ShowStatus(slot, "be_signing");
            GameObject* status = StatusOf(slot);
            if (!status || static_cast<std::size_t>(i) >= days.size()) {
                Debug::LogError("sign-in day " + std::to_string(i + 1) + " has no status or no reward");
                continue;
            }
            // An earlier refresh may have armed a slot already; two buttons would let one day be
            // tapped twice.
            if (Button* old = tapBtn.Get()) GameObject::Destroy(old);
            auto* button = status->AddComponent<Button>();
            button->targetGraphic = status->GetComponent<Image>();
            const SignItem item = days[static_cast<std::size_t>(i)];
            Ref<GameObject> statusRef = status;
            // The reward is captured by value because the local copy ends with this pass of the
            // loop. The status object is held through a Ref, so a tap after it has gone does
            // nothing.
            button->onClick.AddListener(*this, [this, item, statusRef] {
                if (GameObject* tapped = statusRef.Get()) TapHandler(item, *tapped);
            });
            tapBtn = button;
        } else {
            ShowStatus(slot, "will_be_signed");
        }
    }
}

void UISigninPanel::TapHandler(const SignItem& signItem, GameObject& status) {
    MenuSounds::Play("effect_button");
    // The day is the one tapped, whenever its reward is paid.
    const std::string tapDate = GameManager::FormatSignDate(Clock::LocalNow());
    // Both branches hand over the reward and the tapped date; only the prefab and the popup's
    // component type differ.
    if (signItem.Category == ESignItemCategory::Prop) {
        GameObject* popup = Prefab::Instantiate(GetItemPopupBoxBlueprint, gameObject());
        if (auto* box = popup->GetComponent<UIGetItemPopupBox>()) {
            box->SignItem = signItem;
            box->TapDate = tapDate;
        }
    } else {
        GameObject* popup = Prefab::Instantiate(GetCoinPopupBoxBlueprint, gameObject());
        if (auto* box = popup->GetComponent<UIGetCoinPopupBox>()) {
            box->SignItem = signItem;
            box->TapDate = tapDate;
        }
    }
    // Disarms the slot as soon as its popup is up, so a second tap cannot open another. A failed
    // SignIn or the next OnEnable arms it again.
    if (auto* button = status.GetComponent<Button>()) GameObject::Destroy(button);
}

bool UISigninPanel::SignIn(int day, const std::string& tapDate, int coins, const std::function<void(PlayerSave&)>& grant) {
    int signedDays = 0;
    bool complete = false;
    // The day counter, the date and whatever `grant` adds are changed inside the payment, so they
    // stand or fall with the coins. The two locals carry the new state out for the report and the
    // hint.
    const bool paid = EconomyManager::Pay("signin", coins, [&](PlayerSave& save) {
        if (grant) grant(save);
        User& user = save.Record();
        user.SignDays += 1;
        // The fifteenth signing raises SignDays from 14 to 15, past LastDay: the count returns to
        // 0 and SignRound goes up, which marks the calendar complete.
        if (user.SignDays > LastDay) {
            user.SignDays = 0;
            user.SignRound += 1;
        }
        signedDays = user.SignDays;
        complete = user.SignRound > 0;
        // The tapped date is stored, not the date of payment: a tap at 23:59 paid at 00:01 counts
        // for the earlier day.
        save.Set({GameManager::SignDateKey, tapDate});
    });
    if (!paid) {
        // Nothing signed: today's slot takes a tap again.
        auto* game = Singleton<GameManager>::Instance();
        if (SigninItemsContainer) RefreshSigninItemsStatus(*SigninItemsContainer, game->HasSigned(), game->IsCompleteSign());
        return false;
    }
    // The fifteenth day, which completes the calendar, is not reported.
    if (signedDays > 0) Analytics::LogEvent("sign_in", {{"days", signedDays}});
    ShowHint(complete ? "sign_hint_complete" : "sign_hint");
    if (SigninItemsContainer && day >= 0 && day < SigninItemsContainer->childCount()) {
        GameObject& slot = *SigninItemsContainer->GetChild(day);
        ShowStatus(slot, "has_signed");
        // A refresh between the tap and the payment arms the slot again, so TapHandler's removal
        // alone is not enough.
        if (GameObject* status = StatusOf(slot))
            if (auto* button = status->GetComponent<Button>()) GameObject::Destroy(button);
    }
    return true;
}

void UISigninPanel::ShowHint(const char* langKey) {
    if (Text* hint = HintText.Get()) hint->text = Singleton<LocialManager>::Instance()->GetLocialLang(langKey).value_or("");
}

void UISigninPanel::OnCloseBtnClick() {
    MenuSounds::Play("effect_button");
    Hide();
}

void UISigninPanel::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    nlohmann::json statuses = nlohmann::json::array();
    if (SigninItemsContainer)
        for (const auto& slot : SigninItemsContainer->childList()) {
            GameObject* status = slot->Find("Status");
            auto* image = status ? status->GetComponent<Image>() : nullptr;
            statuses.push_back(image && image->sprite ? nlohmann::json(image->sprite->name) : nlohmann::json(nullptr));
        }
    out["Statuses"] = std::move(statuses);
    // The day slot that today's tap button sits on.
    int armed = -1;
    if (SigninItemsContainer && tapBtn)
        for (int i = 0; i < SigninItemsContainer->childCount(); ++i)
            if (StatusOf(*SigninItemsContainer->GetChild(i)) == tapBtn->gameObject()) armed = i;
    // Null when no slot is armed, otherwise the zero-based slot index.
    out["tapBtn"] = armed < 0 ? nlohmann::json(nullptr) : nlohmann::json(armed);
}
