// Wall-clock time. Game code reads dates only through here, so tests and the driver can set them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

using UtcTime = std::chrono::system_clock::time_point;

// A local calendar time: the UTC instant shifted by the local offset.
struct LocalTime {
    int year, month, day, hour, minute, second;
};

class Clock {
public:
    // The years the clock shows, far inside what its nanosecond count holds while game time runs on.
    static constexpr int FirstYear = 1900, LastYear = 2199;

    static UtcTime UtcNow();
    static LocalTime LocalNow();
    static LocalTime ToLocal(UtcTime utc);
    static std::chrono::minutes LocalOffset();

    // Freezes the clock at `utc`; from then on it runs with game time, not the system clock.
    // Both throw std::out_of_range for a time outside the clock's years, and then change nothing.
    static void Set(UtcTime utc);
    static void Advance(std::chrono::seconds by);
    static void SetLocalOffset(std::chrono::minutes offset);
    // Back to the system clock and the system's local offset.
    static void UseSystem();

    // ISO 8601 in UTC with a "Z": "2026-12-22T19:30:00Z".
    static std::string FormatIso8601(UtcTime utc);
    // Accepts "YYYY-MM-DDTHH:MM:SS" with optional fraction and "Z" or "+HH:MM"/"-HH:MM", in the clock's years.
    static std::optional<UtcTime> ParseIso8601(std::string_view text);
    // "+HH:MM" or "-HH:MM".
    static std::optional<std::chrono::minutes> ParseOffset(std::string_view text);
};
