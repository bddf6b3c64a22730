// The rule the gift's and the free draw's countdowns share: a period of a fixed length whose
// start, a UTC time, is stored under a key. It runs while 0 <= remaining <= its length. No
// stored start, or one that is no time, is no period. A start after now (the clock was set
// back) has not elapsed: it is rewritten to now, so the period runs whole again.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/core/Clock.h"

class CountdownPeriod {
public:
    CountdownPeriod(std::string key, std::chrono::seconds length) : key(std::move(key)), length(length) {}

    // What is left at `now`, in whole seconds, or nothing when no period runs.
    std::optional<std::chrono::seconds> Remaining(UtcTime now) const;

    // How the timers count what is left: whole minutes and seconds, shown two digits each,
    // counted down a second at a time.
    static void Split(std::chrono::seconds left, int& minutes, int& seconds);
    static void TakeOneSecond(int& minutes, int& seconds);
    static std::string TwoDigits(int value);

private:
    std::string key;
    std::chrono::seconds length;
};
