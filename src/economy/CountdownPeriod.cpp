#include "economy/CountdownPeriod.h"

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
    if (*start > now) {
        Debug::LogWarning(key + " starts after now (" + stored + "); the period starts again now");
        PlayerPrefs::SetString(key, Clock::FormatIso8601(now));
        return length;
    }
    // Whole seconds gone, as the countdown shows them.
    const seconds left = length - floor<seconds>(now - *start);
    if (left < seconds(0)) return std::nullopt;
    return left;
}
