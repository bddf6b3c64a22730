/*
 * Runs each draw from its payment to the turning machine. DrawOptonally picks a prize, saves it
 * and puts it in a queue, from which ShowNextPrize takes one at a time. IsAniming holds the rest
 * back until the prize popup closes, clears the flag and asks for the next one. IsTimerFree, which
 * TouchTimer also sets, decides whether the handle draws for free or for coins.
 */
#include "economy/gacha/UIGacha.h"

#include <nlohmann/json.hpp>

#include "data/AudioManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "data/PlayerSave.h"
#include "economy/coins/EconomyManager.h"
#include "economy/gacha/AnimController.h"
#include "economy/gacha/ChargeBar.h"
#include "economy/gacha/TouchTimer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
bool EffectsOn() { return AudioManager::Instance && AudioManager::Instance->EffectEnabled; }

void PlayEffect(const char* name) {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudioEffect(name);
}

bool IsFirstGachaTime() { return Singleton<GameManager>::Instance()->IsFirstGachaTime(); }
}

void UIGacha::Awake() {
    // The pool is filled here from the loaded catalogue, before OnEnable shows the collection
    // counter.
    gachaLibrary.emplace();
    if (!gachaLibrary->IsEmpty()) return;
    // A catalogue without gacha props: nothing to win, so nothing to pay for.
    Debug::LogError("the gacha pool is empty: the catalogue lists no prop of unlock type Gacha");
    if (Button* handle = TouchButton.Get()) handle->SetInteractable(false);
    if (Button* video = TouchAdButton.Get()) video->SetInteractable(false);
}

UIGacha* UIGacha::TwoLevelsAbove(const GameObject& part) {
    GameObject* parent = part.parent();
    GameObject* root = parent ? parent->parent() : nullptr;
    return root ? root->GetComponent<UIGacha>() : nullptr;
}

void UIGacha::Show() { gameObject()->SetActive(true); }
void UIGacha::Hide() { gameObject()->SetActive(false); }

void UIGacha::OnEnable() {
    // A screen hidden in the middle of a draw may have left this set, which would block the handle
    // and the waiting prizes.
    IsAniming = false;
    Input::multiTouchEnabled = false;
    coinDisplay = EconomyManager::Register(*this);
    RefreshData();
    // On a first visit the timer hides without touching the flag, so the free draw has to be
    // offered from here.
    if (IsFirstGachaTime()) {
        IsTimerFree = true;
        if (TouchTimer* timer = TouchTimerCom.Get()) timer->ShowHandle(true);
    }
    // Prizes paid for while the screen was hidden are still queued and start to show now.
    ShowNextPrize();
}

void UIGacha::OnDisable() {
    Input::multiTouchEnabled = true;
    coinDisplay.Reset();
}

void UIGacha::OnTouchBtnClick() {
    if (IsAniming) return;
    if (IsTimerFree) {
        // The free draw's period starts with its prize, in one save.
        const bool first = IsFirstGachaTime();
        const bool drawn = DrawOptonally(EDrawOption::TimerFree, [first](PlayerSave& save) {
            if (first) save.Set({FirstDrawKey, 1});
            save.Set({TouchTimer::SpawnTimeKey, Clock::FormatIso8601(Clock::UtcNow())});
        });
        // After a failed draw the flag stays set, so the player keeps the free draw.
        if (!drawn) return;
        IsTimerFree = false;
        if (TouchTimer* timer = TouchTimerCom.Get()) {
            // Activating a timer that is already active would not run its OnEnable, so it is
            // restarted directly. A hidden one reaches InitTimer through OnEnable. Both read the
            // start time saved just above.
            if (timer->gameObject()->activeSelf()) timer->InitTimer();
            else timer->gameObject()->SetActive(true);
        }
    } else if (DataManager::Instance && DataManager::Instance->DataUser.GachaCoin >= DrawPrice) {
        // With fewer than 3 coins the click does nothing.
        DrawOptonally(EDrawOption::Consumption);
    }
}

void UIGacha::OnTouchAdBtnClick() {
    // The video may end after the screen is gone; the reference then yields null and no draw is
    // made. This draw is free and charges the bar, but passes no extra save step, so the timer's
    // period is left alone.
    Ref<UIGacha> self = this;
    Misc::RequestAd([self] {
        if (UIGacha* screen = self.Get()) screen->DrawOptonally(EDrawOption::TimerFree);
    });
}

void UIGacha::ShowNextPrize() {
    // A prize that can't be shown yet stays in the queue, and a later call picks it up.
    if (paidPrizes.empty() || IsAniming || !gameObject()->activeInHierarchy()) return;
    // The popup reads these two fields when it opens, so they must be set before the animation
    // starts and stay unchanged until it closes.
    RandomProp = paidPrizes.front().prize;
    RandomPropIsNew = paidPrizes.front().isNew;
    paidPrizes.pop_front();
    IsAniming = true;
    Animate(GachaPoolAnimator.Get());
    Animate(KnobAnimator.Get());
}

void UIGacha::Animate(Animator* animator) {
    if (!animator) return;
    animator->SetBool(AnimController::AnimParameter, true);
    if (EffectsOn())
        if (auto* sound = animator->GetComponent<AudioSource>()) sound->Play();
}

bool UIGacha::DrawOptonally(EDrawOption option, const std::function<void(PlayerSave&)>& more) {
    if (!gachaLibrary || gachaLibrary->IsEmpty()) {
        Debug::LogError("no gacha draw: the pool is empty");
        return false;
    }
    const PropRecord prize = gachaLibrary->GetRandomly();
    bool isNew = false;
    ::ChargeBar* bar = ChargeBar.Get();
    // The prize is saved with what the draw costs and charges before the machine turns.
    const bool paid = EconomyManager::Pay("drawprop", option == EDrawOption::Consumption ? -DrawPrice : 0, [&](PlayerSave& save) {
        // Whether the prize is new is known only once it is added, so the result is carried out of
        // the save step for the queue entry below.
        isNew = DataManager::Instance->AddUserProp(prize, save);
        if (bar && option != EDrawOption::ExtraReward) bar->Charging(DrawCharge, save);
        if (more) more(save);
    });
    if (!paid) return false;
    // Even a prize that can be shown at once goes through the queue, which keeps prizes in the
    // order they were paid for.
    paidPrizes.push_back({prize, isNew});
    ShowNextPrize();
    if (option == EDrawOption::Consumption) PlayEffect("audio_coin");
    return true;
}

void UIGacha::RefreshData() {
    if (Text* text = RepeateRate.Get(); text && gachaLibrary) text->text = gachaLibrary->CalculateRepateRate();
    EconomyManager::RefreshAllCoin();
}

void UIGacha::RefreshCoin() {
    if (Text* text = GachaCoin.Get(); text && DataManager::Instance)
        text->text = std::to_string(DataManager::Instance->DataUser.GachaCoin);
}

void UIGacha::OnReturnBtnClick() {
    // Leaving is ignored while a prize is on its way, so the return button can't cut off its
    // popup.
    if (IsAniming) return;
    PlayEffect("effect_add");
    if (!DataManager::Instance) return;
    Hide();
}

void UIGacha::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsAniming"] = IsAniming;
    out["IsTimerFree"] = IsTimerFree;
    out["RandomProp"] = RandomProp.Id ? *RandomProp.Id : "";
    out["poolSize"] = gachaLibrary ? gachaLibrary->PropDataArray.size() : 0;
    out["waitingVideoPrizes"] = paidPrizes.size();
}
