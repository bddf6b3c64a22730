/*
 * Runs the capsule machine's screen. The handle and the rewarded video both lead to DrawOptonally,
 * which picks the prop, sets IsAniming and starts the animations. While IsAniming is set, the
 * handle and the return button do nothing, and video draws wait in a counter. The screen is
 * registered as a coin display only while it is enabled, and TouchTimer tells it through
 * IsTimerFree when a draw costs nothing.
 */
#include "economy/UIGacha.h"

#include <nlohmann/json.hpp>

#include "data/AudioManager.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "data/Singleton.h"
#include "economy/AnimController.h"
#include "economy/ChargeBar.h"
#include "economy/EconomyManager.h"
#include "economy/TouchTimer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/io/PlayerPrefs.h"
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
    gachaLibrary.emplace();
    if (!gachaLibrary->IsEmpty()) return;
    // A catalogue without gacha props: nothing to win, so nothing to pay for.
    Debug::LogError("the gacha pool is empty: the catalogue lists no prop of unlock type Gacha");
    if (Button* handle = TouchButton.Get()) handle->SetInteractable(false);
    if (Button* video = TouchAdButton.Get()) video->SetInteractable(false);
}

// Gives null when the part has fewer than two ancestors or the upper one carries no UIGacha, so
// callers must check.
UIGacha* UIGacha::TwoLevelsAbove(const GameObject& part) {
    GameObject* parent = part.parent();
    GameObject* root = parent ? parent->parent() : nullptr;
    return root ? root->GetComponent<UIGacha>() : nullptr;
}

void UIGacha::Show() { gameObject()->SetActive(true); }
void UIGacha::Hide() { gameObject()->SetActive(false); }

void UIGacha::OnEnable() {
    // A draw cut off by hiding the screen would otherwise leave the flag set, blocking the handle
    // and the return button.
    IsAniming = false;
    Input::multiTouchEnabled = false;
    // Registered before RefreshData, whose RefreshAllCoin then writes this screen's balance too.
    EconomyManager::CoinServers.push_back(this);
    RefreshData();
    // On the first draw the timer object switches itself off without touching the handle, so the
    // free look is set here.
    if (IsFirstGachaTime()) {
        IsTimerFree = true;
        if (TouchTimer* timer = TouchTimerCom.Get()) timer->ShowHandle(true);
    }
    // Starts a video draw whose reward arrived while the screen was hidden.
    DrawWaitingVideoPrize();
}

void UIGacha::OnDisable() {
    Input::multiTouchEnabled = true;
    // A pointer left in the list would let RefreshAllCoin call a screen that may since have been
    // destroyed.
    std::erase(EconomyManager::CoinServers, static_cast<IRefreshCoin*>(this));
}

void UIGacha::OnTouchBtnClick() {
    if (IsAniming) return;
    if (IsFirstGachaTime()) PlayerPrefs::SetInt(FirstDrawKey, 1);
    if (IsTimerFree) {
        // Cleared before the timer starts, because InitTimer may set it again through TimeOut.
        IsTimerFree = false;
        DrawOptonally(EDrawOption::TimerFree);
        // The new start must be stored before the timer is woken: InitTimer reads it, and with the
        // old, elapsed start it would offer another free draw at once.
        PlayerPrefs::SetString(TouchTimer::SpawnTimeKey, Clock::FormatIso8601(Clock::UtcNow()));
        if (TouchTimer* timer = TouchTimerCom.Get()) {
            // An active timer is restarted directly; a hidden one reaches InitTimer through its
            // OnEnable when activated.
            if (timer->gameObject()->activeSelf()) timer->InitTimer();
            else timer->gameObject()->SetActive(true);
        }
    } else if (DataManager::Instance && DataManager::Instance->DataUser.GachaCoin >= DrawPrice) {
        // With a price of 3, a balance of 3 draws and leaves 0, while a balance of 2 does nothing.
        DrawOptonally(EDrawOption::Consumption);
    }
}

void UIGacha::OnTouchAdBtnClick() {
    // The reward comes later, when the screen may be gone, so the callback holds a Ref and checks
    // it instead of capturing `this`.
    Ref<UIGacha> self = this;
    Misc::RequestAd([self] {
        if (UIGacha* screen = self.Get()) screen->OnVideoRewarded();
    });
}

void UIGacha::OnVideoRewarded() {
    // Counted before the attempt, so a reward that arrives during a draw or on a hidden screen is
    // kept.
    ++waitingVideoDraws;
    DrawWaitingVideoPrize();
}

void UIGacha::DrawWaitingVideoPrize() {
    if (waitingVideoDraws == 0 || IsAniming || !gameObject()->activeInHierarchy()) return;
    // One call starts at most one draw. With two waiting, one stays counted until the next call
    // that finds the machine idle.
    --waitingVideoDraws;
    // The video has paid for this draw, so it takes the option that charges the bar but costs no
    // coins.
    DrawOptonally(EDrawOption::TimerFree);
}

void UIGacha::Animate(Animator* animator) {
    if (!animator) return;
    animator->SetBool(AnimController::AnimParameter, true);
    if (EffectsOn())
        if (auto* sound = animator->GetComponent<AudioSource>()) sound->Play();
}

void UIGacha::DrawOptonally(EDrawOption option) {
    if (!gachaLibrary || gachaLibrary->IsEmpty()) {
        Debug::LogError("no gacha draw: the pool is empty");
        return;
    }
    // The prize is settled before the animations start; they have no influence on it.
    RandomProp = gachaLibrary->GetRandomly();
    IsAniming = true;
    Animate(GachaPoolAnimator.Get());
    Animate(KnobAnimator.Get());
    ::ChargeBar* bar = ChargeBar.Get();
    // Both options add 0.1 to the bar, so ten draws make a full charge; only Consumption also
    // takes the price. Any other option would change neither.
    if (option == EDrawOption::TimerFree) {
        if (bar) bar->Charging(DrawCharge);
    } else if (option == EDrawOption::Consumption) {
        if (bar) bar->Charging(DrawCharge);
        if (DataManager::Instance) DataManager::Instance->DataUser.GachaCoin -= DrawPrice;
        PlayEffect("audio_coin");
    }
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
    // Leaving in the middle of a draw would hide the screen before its prize is shown.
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
    out["waitingVideoPrizes"] = waitingVideoDraws;
}
