/*
 * Counts down to the next free draw on the gacha screen. InitTimer works out the remaining time
 * from the stored start, and one Countdown coroutine then takes a second off at each tick. While
 * it runs, the screen's handle shows the price; when no period is left, TimeOut offers the free
 * draw and hides this object. The start must be stored before InitTimer is called or the object is
 * activated.
 */
#include "economy/TouchTimer.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "data/GameManager.h"
#include "data/Singleton.h"
#include "economy/CountdownPeriod.h"
#include "economy/UIGacha.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
std::string TwoDigits(int value) {
    // Pads but never cuts: 5 gives "05" and 125 gives "125". Sixteen characters hold any 32-bit
    // int with its sign.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
}

void TouchTimer::OnEnable() {
    // The first draw is free without a countdown; UIGacha::OnEnable sets the free state itself in
    // that case.
    if (Singleton<GameManager>::Instance()->IsFirstGachaTime()) {
        gameObject()->SetActive(false);
        return;
    }
    InitTimer();
}

void TouchTimer::OnDisable() { isTiming = false; }

void TouchTimer::OnApplicationFocus(bool hasFocus) {
    // Countdown counts its own ticks and doesn't read the clock, so the time spent in the
    // background is made up here from the stored start.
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
    // Length minus remainder is the time elapsed: with a 30 minute period and 12:05 left, the
    // start lies 17:55 before now.
    spawnTime = nowTime - (endSpan - surviveSpan);
    // 725 seconds left become 12 minutes and 5 seconds.
    timerMin = static_cast<int>(surviveSpan.count() / 60);
    timerSec = static_cast<int>(surviveSpan.count() % 60);
    ShowTime();
    // A running Countdown simply goes on with the new minutes and seconds; a second one beside it
    // would take off two seconds per second.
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
        // Tested before the wait, so 00:00 stays visible for a second. With 2 seconds left the
        // display shows 2, 1 and 0, and TimeOut comes after the third wait.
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
    // Borrows a minute below zero: 12:00 becomes 11:59.
    if (--timerSec < 0) {
        --timerMin;
        timerSec = 59;
    }
    ShowTime();
}

void TouchTimer::TimeOut() {
    // Cleared so that the next InitTimer starts a new Countdown.
    isTiming = false;
    if (UIGacha* screen = Screen()) screen->IsTimerFree = true;
    ShowHandle(true);
    gameObject()->SetActive(false);
}

void TouchTimer::ShowTime() {
    timerMinStr = TwoDigits(timerMin);
    timerSecStr = TwoDigits(timerSec);
    const std::string shown = Shown();
    if (Text* text = TimerText.Get()) text->text = shown;
    if (Text* text = TimerDupText.Get()) text->text = shown;
}

void TouchTimer::ShowHandle(bool free) const {
    Button* button = TouchBtn.Get();
    Image* image = button ? button->targetGraphic.Get() : nullptr;
    // The handle's look is the sprite of the button's target graphic; a missing button or graphic
    // leaves only the tags to change.
    if (image) image->sprite = free ? FreeTouchSpr : PriceTouchSpr;
    if (GameObject* tag = FreeTag.Get()) tag->SetActive(free);
    if (GameObject* tag = PriceTag.Get()) tag->SetActive(!free);
}

std::string TouchTimer::Shown() const { return "00:" + TwoDigits(timerMin) + ":" + TwoDigits(timerSec) + " free"; }

UIGacha* TouchTimer::Screen() const { return UIGacha::TwoLevelsAbove(*gameObject()); }

void TouchTimer::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["isTiming"] = isTiming;
    out["timerMin"] = timerMin;
    out["timerSec"] = timerSec;
    out["text"] = Shown();
}
