/*
 * Works out how much of a stored countdown period is left and helps step and print it as minutes
 * and seconds.
 */
#include "economy/CountdownPeriod.h"

#include <cstdio>

#include "platform/core/Debug.h"
#include "platform/io/PlayerPrefs.h"

std::optional<std::chrono::seconds> CountdownPeriod::Remaining(UtcTime now) const {
    using namespace std::chrono;
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string stored = PlayerPrefs::GetString(key);
    const auto start = Clock::ParseIso8601(stored);
    if (!start) {
        Debug::LogWarning(key + " holds no UTC time: \"" + stored + "\"; no period runs");
        return std::nullopt;
    }
    // A start in the future, as after the clock was set back, would give more than the full
    // length, so it is replaced by now.
    if (*start > now) {
        Debug::LogWarning(key + " starts after now (" + stored + "); the period starts again now");
        PlayerPrefs::SetString(key, Clock::FormatIso8601(now));
        return length;
    }
    // Whole seconds gone, as the countdown shows them.
    const seconds left = length - floor<seconds>(now - *start);
    // Exactly zero still counts as running: with a length of 300 seconds, 300.9 gone floors to 300
    // and returns 0, while 301 gone returns null.
    if (left < seconds(0)) return std::nullopt;
    return left;
}

void CountdownPeriod::Split(std::chrono::seconds left, int& minutes, int& seconds) {
    // 125 seconds split into 2 and 5.
    minutes = static_cast<int>(left.count() / 60);
    seconds = static_cast<int>(left.count() % 60);
}

void CountdownPeriod::TakeOneSecond(int& minutes, int& seconds) {
    // 2:00 becomes 1:59; from 0:00 the minutes drop to -1.
    if (--seconds < 0) {
        --minutes;
        seconds = 59;
    }
}

std::string CountdownPeriod::TwoDigits(int value) {
    char text[16];
    // Pads but never cuts: 7 gives "07", 123 stays "123".
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
