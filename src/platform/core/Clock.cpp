/*
 * Gives the time from the system clock or, once set, from a stored base plus the game time elapsed
 * since. Set and Advance check the year range before they change the shared ClockState, and
 * UseSystem resets it. Conversions to calendar fields round down to whole seconds and days, so
 * instants before 1970 also land on the right day. Parsing returns an empty optional for text it
 * does not accept.
 */
#include "platform/core/Clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "platform/core/CoreState.h"
#include "platform/core/Time.h"

namespace {
using namespace std::chrono;

ClockState& State() { return CoreState::Get().clock; }

minutes SystemOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time in force now.
    return duration_cast<minutes>(seconds(local.tm_gmtoff));
}

[[noreturn]] void OutOfYears() {
    throw std::out_of_range("the clock shows the years " + std::to_string(Clock::FirstYear) + " to " +
                            std::to_string(Clock::LastYear) + " only");
}

void RequireInYears(sys_seconds utc) {
    const int y = static_cast<int>(year_month_day{floor<days>(utc)}.year());
    if (y < Clock::FirstYear || y > Clock::LastYear) OutOfYears();
}

bool ReadInt(std::string_view text, std::size_t at, std::size_t width, int& out) {
    if (at + width > text.size()) return false;
    const char* first = text.data() + at;
    auto [end, error] = std::from_chars(first, first + width, out);
    // The number must fill the whole width: "7:" read with width 2 fails because only one
    // character is consumed.
    return error == std::errc() && end == first + width;
}
}

UtcTime Clock::UtcNow() {
    const auto& state = State();
    if (!state.manual) return system_clock::now();
    const auto elapsed = duration_cast<system_clock::duration>(duration<double>(Time::time - state.gameTimeAtSet));
    return state.base + elapsed;
}

minutes Clock::LocalOffset() {
    auto& state = State();
    // Read from the system once and then kept, until SetLocalOffset or UseSystem changes it.
    if (!state.offset) state.offset = SystemOffset();
    return *state.offset;
}

LocalTime Clock::ToLocal(UtcTime utc) {
    // The offset is added before the split into day and time, so 23:30 UTC at +60 minutes becomes
    // 00:30 of the next day.
    const auto local = floor<seconds>(utc) + LocalOffset();
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

LocalTime Clock::LocalNow() { return ToLocal(UtcNow()); }

void Clock::Set(UtcTime utc) {
    // Comes before any write, so a throw leaves the clock as it was.
    RequireInYears(floor<seconds>(utc));
    auto& state = State();
    state.manual = true;
    state.base = utc;
    state.gameTimeAtSet = Time::time;
}

void Clock::Advance(seconds by) {
    auto& state = State();
    // Checked in seconds, before the sum can overflow the nanosecond count.
    constexpr seconds span = days((Clock::LastYear - Clock::FirstYear + 1) * 366);
    // In manual mode this is the stored base, without the game time elapsed since. UtcNow still
    // adds that: base 12:00:00 with 5 seconds elapsed, advanced by 60, reads 12:01:05.
    const UtcTime base = state.manual ? state.base : system_clock::now();
    // The span is 300 * 366 = 109800 days, longer than the whole range, so a larger step would
    // leave it from any valid start.
    if (by > span || by < -span) OutOfYears();
    const auto whole = floor<seconds>(base);
    RequireInYears(whole + by);
    // Advancing a system-driven clock first switches it to manual at the present time.
    if (!state.manual) Set(base);
    // The part below a second was cut off for the check and is put back here.
    state.base = time_point_cast<system_clock::duration>(whole + by) + (base - whole);
}

void Clock::SetLocalOffset(minutes offset) { State().offset = offset; }

// A fresh state also drops an offset given to SetLocalOffset.
void Clock::UseSystem() { State() = ClockState{}; }

std::string Clock::FormatIso8601(UtcTime utc) {
    const auto secs = floor<seconds>(utc);
    const auto day = floor<days>(secs);
    const year_month_day date{day};
    const hh_mm_ss clock{secs - day};
    char text[32];
    // Fractions of a second are cut, not rounded: 19:30:00.9 prints as 19:30:00Z.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<minutes> Clock::ParseOffset(std::string_view text) {
    int hours = 0, mins = 0;
    // The length is tested first, so the indexing after it stays inside the text.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':' || !ReadInt(text, 1, 2, hours) ||
        !ReadInt(text, 4, 2, mins) || hours > 23 || mins > 59) {
        return std::nullopt;
    }
    const minutes offset = hours * 60min + minutes(mins);
    // The sign covers hours and minutes together: "-05:30" is -330 minutes.
    return text[0] == '-' ? -offset : offset;
}

std::optional<UtcTime> Clock::ParseIso8601(std::string_view text) {
    int y, mo, d, h, mi, s;
    // 19 characters is the length up to the seconds; the shorter text is refused before any index
    // is used.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':' || !ReadInt(text, 0, 4, y) || !ReadInt(text, 5, 2, mo) || !ReadInt(text, 8, 2, d) ||
        !ReadInt(text, 11, 2, h) || !ReadInt(text, 14, 2, mi) || !ReadInt(text, 17, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() refuses days that do not exist, such as 30 February. A seconds value of 60 is refused
    // too.
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || y < FirstYear || y > LastYear) return std::nullopt;

    std::size_t at = 19;
    system_clock::duration fraction{};
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1, value = 0;
        // Each digit weighs a tenth of the one before: ".25" adds 0.2 and 0.05.
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10) value += (text[at] - '0') * scale;
        fraction = duration_cast<system_clock::duration>(duration<double>(value));
    }
    minutes offset{0};
    const auto zone = text.substr(at);
    // Text without a zone is taken as UTC.
    if (zone == "Z" || zone.empty()) {
    } else if (auto parsed = ParseOffset(zone)) {
        offset = *parsed;
    } else {
        return std::nullopt;
    }
    // Subtracting the offset turns local time into UTC: 19:30 at +02:00 is 17:30Z.
    return sys_days(date) + hours(h) + minutes(mi) + seconds(s) + fraction - offset;
}
