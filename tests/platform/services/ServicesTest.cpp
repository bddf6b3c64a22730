// Clock, random source and application facts.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"

namespace {
using namespace std::chrono;

class ClockTest : public ::testing::Test {
protected:
    // The set clock is global, so each test hands the system clock back.
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, ASetClockRunsWithGameTimeAndAdvances) {
    const UtcTime start = *Clock::ParseIso8601("2026-12-22T23:30:00Z");
    Clock::Set(start);
    // A set clock moves along with game time: 23:30:00 plus these 90 s and the hour added below
    // gives 00:31:30 on the next day.
    Time::time += 90;
    EXPECT_EQ(floor<seconds>(Clock::UtcNow() - start), 90s);
    Clock::Advance(1h);
    EXPECT_EQ(Clock::FormatIso8601(Clock::UtcNow()), "2026-12-23T00:31:30Z");
    // Time::time is shared by the whole process, so the 90 s are taken back.
    Time::time -= 90;
}

// Steps past the clock's years once overflowed its nanosecond count and answered a wrong time.
TEST_F(ClockTest, TimesOutsideTheYearsAreRefusedAndChangeNothing) {
    // One hour before the end of the last year allowed, so the step of 3600 s lands exactly on
    // 2200-01-01 and is already refused. The steps of 10'000'000'000 s are about 317 years, too
    // far in either direction.
    const UtcTime start = *Clock::ParseIso8601("2199-12-31T23:00:00Z");
    Clock::Set(start);
    for (const seconds by : {seconds(3600), seconds(10'000'000'000), seconds(-10'000'000'000), seconds::max(), seconds::min()})
        EXPECT_THROW(Clock::Advance(by), std::out_of_range) << by.count();
    // The year as written is 1900, but the offset moves the instant to 1899-12-31T23:30:00Z, so
    // Set is what has to refuse it.
    EXPECT_THROW(Clock::Set(*Clock::ParseIso8601("1900-01-01T00:30:00+01:00")), std::out_of_range);
    EXPECT_EQ(Clock::UtcNow(), start);
    // A long step is fine when it ends inside the years: 299 times 365 days back is 1901-03-14.
    // The step is 9,429,264,000 s, more than a signed 64-bit nanosecond count can hold (about
    // 9,223,372,036 s), though both ends fit.
    Clock::Advance(-seconds(3600) * 24 * 365 * 299);
    EXPECT_EQ(Clock::FormatIso8601(Clock::UtcNow()).substr(0, 4), "1901");
}

TEST_F(ClockTest, LocalTimeUsesTheOffsetAcrossMidnight) {
    Clock::Set(*Clock::ParseIso8601("2026-12-31T20:15:00Z"));
    // 20:15 plus nine hours is 05:15 the next day, which turns the day, the month and the year at
    // once.
    Clock::SetLocalOffset(*Clock::ParseOffset("+09:00"));
    const LocalTime local = Clock::LocalNow();
    EXPECT_EQ(local.year, 2027);
    EXPECT_EQ(local.month, 1);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 5);
    // The minutes of a negative offset are subtracted too: 20:15 less 5:30 is 14:45.
    Clock::SetLocalOffset(*Clock::ParseOffset("-05:30"));
    EXPECT_EQ(Clock::LocalNow().hour, 14);
    EXPECT_EQ(Clock::LocalNow().minute, 45);
}

TEST(ClockParse, Iso8601) {
    struct Case {
        const char* text;
        const char* utc;  // null: refused
    } cases[] = {
        {"2026-12-22T19:30:00Z", "2026-12-22T19:30:00Z"},
        {"2026-12-22T19:30:00", "2026-12-22T19:30:00Z"},
        {"2026-12-22T19:30:00.750Z", "2026-12-22T19:30:00Z"},
        {"2026-12-22T19:30:00+02:00", "2026-12-22T17:30:00Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
        {"2026-02-29T00:00:00Z", nullptr},
        {"2026-12-22T24:00:00Z", nullptr},
        {"2026-12-22", nullptr},
        {"yesterday", nullptr},
        {"2026-12-22T19:30:00+2", nullptr},
        {"2199-12-31T23:59:59Z", "2199-12-31T23:59:59Z"},
        {"1900-01-01T00:00:00Z", "1900-01-01T00:00:00Z"},
        {"9999-12-31T00:00:00Z", nullptr},  // past the nanosecond count: it once overflowed
        {"1899-12-31T00:00:00Z", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = Clock::ParseIso8601(c.text);
        if (!c.utc) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            // Compared as text in UTC and whole seconds, so the .750 disappears and 19:30 at
            // +02:00 comes back as 17:30Z.
            EXPECT_EQ(Clock::FormatIso8601(*parsed), c.utc) << c.text;
        }
    }
}

TEST(RandomSource, RangesKeepTheirEndsAndRepeatForASeed) {
    Random::InitState(7);
    bool sawTop = false, sawBottom = false;
    // With 2000 draws from three values, missing either end is practically impossible, and the
    // fixed seed makes every run draw the same.
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3) << "the top of an integer range is exclusive";
        sawBottom |= n == 0;
        sawTop |= n == 2;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawBottom && sawTop);
    // An empty integer range gives back its bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(42);
    const int first = Random::Range(0, 1000000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

TEST(ApplicationFacts, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"fr_FR", SystemLanguage::Unknown},
    };
    // Both "_" and "-" separate the parts, and an encoding suffix is ignored. Chinese is told
    // apart by region or script, and a bare "zh" stays plain Chinese.
    for (const auto& c : cases) EXPECT_EQ(Application::LanguageOfLocale(c.locale), c.language) << c.locale;
}
}
