#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"

// The game's first-time and daily questions, answered from the key-value store and the
// player record. Reached through Singleton<GameManager>.
class GameManager : public Component {
public:
    static constexpr int TEMPLATE_MAX_COUNT = 100;

    static constexpr const char* SignDateKey = "SignDate";

    // Signed in today. A sign-in without its date counts as none today; one dated after today
    // (the clock was set back) is moved to today, so the next day can be signed tomorrow.
    bool HasSigned() const;
    // At least one whole sign-in round done; first closes a finished round in the player record.
    bool IsCompleteSign() const;
    bool IsFirstScreenshot() const;
    bool IsFirstGachaTime() const;
    bool IsFirstRun() const;
    bool IsFirstUIGameCoinGift() const;
    // Gifts show only on the game screen outside full-screen mode, with no sign-in or guide panel up.
    bool CanDisplayGift() const;

    // The read-only answers; IsCompleteSign would close a round, so it is left out.
    void Describe(nlohmann::json& out) const override;

    // The one text form of "SignDate": the local date as "YYYY-MM-DD".
    static std::string FormatSignDate(const LocalTime& date);
    // The local midnight of a "SignDate" text, or nothing when it is not one.
    static std::optional<LocalTime> ParseSignDate(std::string_view text);
};
