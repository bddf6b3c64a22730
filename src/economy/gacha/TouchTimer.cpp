/*
 * Counts down to the next free draw and switches the handle between free and paid. InitTimer works
 * out the time left from the clock and starts the Countdown coroutine, which only lowers the shown
 * minutes and seconds. When the time is up, TimeOut marks the draw as free on the gacha screen and
 * hides the timer.
 */
#include "economy/gacha/TouchTimer.h"

#include <nlohmann/json.hpp>

#include "data/GameManager.h"
#include "economy/CountdownPeriod.h"
#include "economy/gacha/UIGacha.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TouchTimer::OnEnable() {
    // Before the first draw the timer only hides; UIGacha::OnEnable offers that free draw itself.
    if (Singleton<GameManager>::Instance()->IsFirstGachaTime()) {
        gameObject()->SetActive(false);
        return;
    }
    InitTimer();
}

// Left true, the flag would keep InitTimer from starting a new countdown at the next showing.
void TouchTimer::OnDisable() { isTiming = false; }

void TouchTimer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) InitTimer();
}

void TouchTimer::InitTimer() {
    using namespace std::chrono;
    nowTime = Clock::UtcNow();
    const auto left = CountdownPeriod(SpawnTimeKey, endSpan).Remaining(nowTime);
    // Without a running period the free draw is offered.
    if (!left) {
        TimeOut();
        return;
    }
    surviveSpan = *left;
    spawnTime = nowTime - (endSpan - surviveSpan);
    CountdownPeriod::Split(surviveSpan, timerMin, timerSec);
    ShowTime();
    // Regaining focus can land here while a countdown runs; a second coroutine would take off two
    // seconds each second.
    if (!isTiming) {
        isTiming = true;
        StartCoroutine(Countdown());
    }
    if (UIGacha* screen = Screen()) screen->IsTimerFree = false;
    ShowHandle(false);
    gameObject()->SetActive(true);
}

Routine TouchTimer::Countdown() {
    for (;;) {
        // Read before the wait, so 00:00 stays on screen for a full second. From 00:01 the first
        // pass lowers the count to zero, and the second waits once more and then calls TimeOut.
        const bool over = timerMin <= 0 && timerSec <= 0;
        co_await Seconds{1};
        if (over) {
            TimeOut();
            co_return;
        }
        Decrement();
    }
}

void TouchTimer::Decrement() {
    CountdownPeriod::TakeOneSecond(timerMin, timerSec);
    ShowTime();
}

void TouchTimer::TimeOut() {
    isTiming = false;
    if (UIGacha* screen = Screen()) screen->IsTimerFree = true;
    ShowHandle(true);
    gameObject()->SetActive(false);
}

void TouchTimer::ShowTime() {
    timerMinStr = CountdownPeriod::TwoDigits(timerMin);
    timerSecStr = CountdownPeriod::TwoDigits(timerSec);
    const std::string shown = Shown();
    if (Text* text = TimerText.Get()) text->text = shown;
    if (Text* text = TimerDupText.Get()) text->text = shown;
}

void TouchTimer::ShowHandle(bool free) const {
    Button* button = TouchBtn.Get();
    Image* image = button ? button->targetGraphic.Get() : nullptr;
    if (image) image->sprite = free ? FreeTouchSpr : PriceTouchSpr;
    if (GameObject* tag = FreeTag.Get()) tag->SetActive(free);
    if (GameObject* tag = PriceTag.Get()) tag->SetActive(!free);
}

// The hours are fixed at 00, as the whole period is only 30 minutes.
std::string TouchTimer::Shown() const {
    return "00:" + CountdownPeriod::TwoDigits(timerMin) + ":" + CountdownPeriod::TwoDigits(timerSec) + " free";
}

UIGacha* TouchTimer::Screen() const { return UIGacha::TwoLevelsAbove(*gameObject()); }

void TouchTimer::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["isTiming"] = isTiming;
    out["timerMin"] = timerMin;
    out["timerSec"] = timerSec;
    out["text"] = Shown();
}
