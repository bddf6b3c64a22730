// The gift's countdown and the free draw's follow one period rule, each with the game's own
// length: 59 minutes for the gift, 30 for the free draw. Every case starts the timer afresh
// from the store, as a restart does.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "economy/gacha/TouchTimer.h"
#include "economy/gifts/TextTimer.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"

namespace {
using namespace std::chrono;

struct Timer {
    const char* name;
    const char* key;
    int minutes;
    // Builds the timer on a fresh object and shows it; answers its state.
    std::function<nlohmann::json()> show;
};

template <class T>
nlohmann::json Show() {
    GameObject* object = GameObject::Create("Timer");
    object->AddComponent<Text>();
    object->SetActive(false);
    auto* timer = object->AddComponent<T>();
    object->SetActive(true);
    nlohmann::json state;
    timer->Describe(state);
    return state;
}

const Timer timers[] = {
    {"gift", TextTimer::SpawnTimeKey, 59, Show<TextTimer>},
    {"free draw", TouchTimer::SpawnTimeKey, 30, Show<TouchTimer>},
};

struct PeriodCase {
    const char* name;
    std::optional<seconds> sinceStart;  // none: no start stored; negative: a start after now
    bool running;
    seconds shown;  // what is left on the countdown while it runs
};

class CountdownPeriodTest : public WorldTest {
protected:
    const UtcTime noon = *Clock::ParseIso8601("2026-12-24T12:00:00Z");

    void SetUp() override {
        WorldTest::SetUp();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("NextGachaTime", 1);  // the free draw's timer counts only after the first draw
        Clock::Set(noon);
    }
    void TearDown() override {
        Clock::UseSystem();
        PlayerPrefs::DeleteAll();
        WorldTest::TearDown();
    }
};

TEST_F(CountdownPeriodTest, RunsWhileNothingToTheWholeLengthIsLeft) {
    for (const Timer& timer : timers) {
        const seconds length = minutes(timer.minutes);
        const PeriodCase cases[] = {
            {"just started", 0s, true, length},
            {"a second before the end", length - 1s, true, 1s},
            {"at the end", length, true, 0s},
            {"a second after the end", length + 1s, false, 0s},
            {"a start half a minute after now", -30s, true, length},
            {"no start stored", std::nullopt, false, 0s},
        };
        for (const PeriodCase& c : cases) {
            SCOPED_TRACE(std::string(timer.name) + ", " + c.name);
            World::Instance().Clear();
            PlayerPrefs::DeleteKey(timer.key);
            if (c.sinceStart) PlayerPrefs::SetString(timer.key, Clock::FormatIso8601(noon - *c.sinceStart));
            const nlohmann::json state = timer.show();
            EXPECT_EQ(state["isTiming"], c.running);
            if (c.running) {
                EXPECT_EQ(seconds(60 * state["timerMin"].get<int>() + state["timerSec"].get<int>()), c.shown);
            }
            if (c.sinceStart && *c.sinceStart < 0s) {
                EXPECT_EQ(PlayerPrefs::GetString(timer.key), Clock::FormatIso8601(noon)) << "the start moves to now";
            }
        }
    }
}

// The clock set back after collecting never makes the period end early, however often.
TEST_F(CountdownPeriodTest, SettingTheClockBackNeverEndsThePeriod) {
    for (const Timer& timer : timers) {
        SCOPED_TRACE(timer.name);
        World::Instance().Clear();
        Clock::Set(noon);
        PlayerPrefs::SetString(timer.key, Clock::FormatIso8601(noon));
        for (int moved = 1; moved <= 3; ++moved) {
            Clock::Set(noon - minutes(moved));
            World::Instance().Clear();
            EXPECT_EQ(timer.show()["isTiming"], true) << moved;
        }
        Clock::Set(noon - 3min + minutes(timer.minutes) + 1s);
        World::Instance().Clear();
        EXPECT_EQ(timer.show()["isTiming"], false) << "the whole length after the last move, it ends";
    }
}

}  // namespace
