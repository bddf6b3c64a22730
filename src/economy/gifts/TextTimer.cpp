/*
 * Shows a stored countdown as text and tells its listeners whether it runs or is over. InitTimer
 * takes the time left from CountdownPeriod, and the coroutine then counts the two fields down by
 * itself until the next InitTimer sets them afresh.
 */
#include "economy/gifts/TextTimer.h"

#include <nlohmann/json.hpp>

#include "economy/CountdownPeriod.h"
#include "platform/ui/Text.h"

void TextTimer::Awake() { timerText = GetComponent<Text>(); }

void TextTimer::OnEnable() { InitTimer(); }

void TextTimer::OnDisable() {
    // Cleared so that the next OnEnable starts a new coroutine; left true, the text would stand
    // still.
    isTiming = false;
    StopCoroutine(countdown);
}

void TextTimer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && isActiveAndEnabled()) InitTimer();
}

void TextTimer::InitTimer() {
    using namespace std::chrono;
    nowTime = Clock::UtcNow();
    const auto left = CountdownPeriod(SpawnTimeKey, endSpan).Remaining(nowTime);
    // No period running: the gift is there at once.
    surviveSpan = left.value_or(seconds(0));
    // The bracket is the time already used: with 20 of the 59 minutes left, the start lies 39
    // minutes back.
    spawnTime = nowTime - (endSpan - surviveSpan);
    if (left) {
        CountdownPeriod::Split(surviveSpan, timerMin, timerSec);
        ShowTime();
        // Regaining focus comes here again while the countdown runs; a second coroutine would take
        // two seconds off at a time.
        if (!isTiming) {
            isTiming = true;
            countdown = StartCoroutine(Countdown());
        }
        OnStartTime.Invoke();
    } else {
        isTiming = false;
        StopCoroutine(countdown);
        OnTimeOut.Invoke();
    }
}

Routine TextTimer::Countdown() {
    for (;;) {
        // Tested before the wait, so 00:00 stays up for a second: from 00:02 the end comes after
        // three seconds, not two.
        const bool timeOut = timerMin == 0 && timerSec == 0;
        co_await Seconds{1};
        if (timeOut) break;
        Decrement();
    }
    isTiming = false;
    OnTimeOut.Invoke();
}

void TextTimer::Decrement() {
    CountdownPeriod::TakeOneSecond(timerMin, timerSec);
    ShowTime();
}

void TextTimer::ShowTime() {
    timerMinStr = CountdownPeriod::TwoDigits(timerMin);
    timerSecStr = CountdownPeriod::TwoDigits(timerSec);
    if (timerText) timerText->text = timerMinStr + ":" + timerSecStr;
}

void TextTimer::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["isTiming"] = isTiming;
    out["timerMin"] = timerMin;
    out["timerSec"] = timerSec;
    out["surviveSpan"] = surviveSpan.count();
    out["spawnTime"] = Clock::FormatIso8601(spawnTime);
}
