/*
 * Answers whether today's sign-in is done and which first-time steps are still open, from
 * PlayerPrefs keys and the sign counters in DataManager's User. The sign-in date is kept as text:
 * FormatSignDate writes it, ParseSignDate checks and reads it back, and AsSeconds makes two dates
 * comparable. Asking can also write: HasSigned moves a future date to today, and IsCompleteSign
 * closes a finished round.
 */
#include "data/GameManager.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/GameScreenState.h"
#include "platform/core/Debug.h"
#include "platform/io/PlayerPrefs.h"

namespace {

// Returns the live record, not a copy, so IsCompleteSign changes the game's own data through it.
User& PlayerRecord() {
    if (!DataManager::Instance) throw std::logic_error("GameManager needs the DataManager of the game scene");
    return DataManager::Instance->DataUser;
}

// Counts the local calendar fields as if they were UTC. The result is fit only for comparison with
// another value made here, not as a real instant.
std::chrono::sys_seconds AsSeconds(const LocalTime& t) {
    using namespace std::chrono;
    const sys_days date{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
    return date + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

bool ReadNumber(std::string_view text, int& out) {
    // Success needs the whole text consumed: "07" gives 7, while "7a" stops early and empty text
    // is an error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string GameManager::FormatSignDate(const LocalTime& date) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<LocalTime> GameManager::ParseSignDate(std::string_view text) {
    // The fixed length and dashes keep the substr calls below in range; "2026-1-5" has 8
    // characters and is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    LocalTime date{0, 0, 0, 0, 0, 0};
    if (!ReadNumber(text.substr(0, 4), date.year) || !ReadNumber(text.substr(5, 2), date.month) ||
        !ReadNumber(text.substr(8, 2), date.day))
        return std::nullopt;
    using namespace std::chrono;
    // Catches numbers that parse but name no day, such as "2026-02-30".
    year_month_day valid{year{date.year}, month{static_cast<unsigned>(date.month)}, day{static_cast<unsigned>(date.day)}};
    if (!valid.ok()) return std::nullopt;
    return date;
}

bool GameManager::HasSigned() const {
    const User& user = PlayerRecord();
    // Both counters at zero mean no sign-in so far, so a stored date is not even looked at.
    if (user.SignDays == 0 && user.SignRound == 0) return false;
    // A store kept aside lost the date: today is not signed, so the calendar opens again.
    if (!PlayerPrefs::HasKey(SignDateKey)) return false;
    const LocalTime now = Clock::LocalNow();
    const std::string text = PlayerPrefs::GetString(SignDateKey);
    auto signedOn = ParseSignDate(text);
    if (!signedOn) {
        Debug::LogWarning("SignDate \"" + text + "\" is not a date; counting today as not signed");
        return false;
    }
    // "SignDate" holds a date without time: less than a day since its midnight is today.
    const LocalTime today{now.year, now.month, now.day, 0, 0, 0};
    // Both sides are midnights, so equality means the same day: signed on the 21st and asked at
    // 19:30 on the 22nd gives false. Only a later date falls through to the correction.
    if (AsSeconds(*signedOn) <= AsSeconds(today)) return AsSeconds(*signedOn) == AsSeconds(today);
    Debug::LogWarning("SignDate " + text + " lies after today; it becomes today");
    PlayerPrefs::SetString(SignDateKey, FormatSignDate(now));
    return true;
}

bool GameManager::IsCompleteSign() const {
    User& user = PlayerRecord();
    // Day 14 still belongs to the round; 15 in round 0 becomes day 0 of round 1 and the answer
    // turns true. A second call then changes nothing.
    if (user.SignDays > 14) {
        user.SignDays = 0;
        user.SignRound += 1;
    }
    return user.SignRound > 0;
}

bool GameManager::IsFirstScreenshot() const { return PlayerPrefs::GetInt("NextScreenshot") == 0; }
bool GameManager::IsFirstGachaTime() const { return PlayerPrefs::GetInt("NextGachaTime") == 0; }
// Goes by the key's presence, unlike its neighbours: even a stored 0 ends the first run.
bool GameManager::IsFirstRun() const { return !PlayerPrefs::HasKey("NextRun"); }
bool GameManager::IsFirstUIGameCoinGift() const { return PlayerPrefs::GetInt("NextUIGameCoinGift") == 0; }

bool GameManager::CanDisplayGift() const {
    const GameScreenState* screen = GameScreenState::Current;
    if (!screen || screen->IsFullScreenMode) return false;
    // An empty panel reference counts as not shown, so it does not hold gifts back.
    const auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    return !shown(screen->SignPanel) && !shown(screen->GuidePanel);
}

void GameManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsFirstRun"] = IsFirstRun();
    out["IsFirstScreenshot"] = IsFirstScreenshot();
    out["IsFirstGachaTime"] = IsFirstGachaTime();
    out["IsFirstUIGameCoinGift"] = IsFirstUIGameCoinGift();
    out["CanDisplayGift"] = CanDisplayGift();
    // HasSigned throws without a DataManager, so null is written in its place.
    out["HasSigned"] = DataManager::Instance ? nlohmann::json(HasSigned()) : nlohmann::json(nullptr);
}
