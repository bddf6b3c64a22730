/*
 * Checks two gift timers on a clock pinned to noon. The countdown takes its start from the player
 * prefs when its object becomes active, so a stored time has to be written before ShowCountdown;
 * its two events then switch a GiftButton. The floating-gift fixture adds a manager with two spawn
 * points and a current screen state. Frames runs updates and moves time by a sixtieth of a second
 * each, while Clock::Advance jumps the clock and needs a frame or a focus event to be noticed.
 */
#include <gtest/gtest.h>

#include "data/GameScreenState.h"
#include "economy/gifts/GiftManager.h"
#include "economy/gifts/TextTimer.h"
#include "platform/core/Clock.h"
#include "platform/core/Prefab.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"

namespace {
using namespace std::chrono;

// The game screen's side of the gift button: how the countdown's events left it.
struct GiftButton {
    bool usable = false;
    int startEvents = 0;
    int timeOutEvents = 0;
};

class CoinGiftTimeTest : public WorldTest {
protected:
    const UtcTime noon = *Clock::ParseIso8601("2026-12-24T12:00:00Z");

    void SetUp() override {
        WorldTest::SetUp();
        // A spawn time left by an earlier test would count as a stored period and break the
        // first-run case.
        PlayerPrefs::DeleteAll();
        Clock::Set(noon);
    }
    void TearDown() override {
        Clock::UseSystem();
        WorldTest::TearDown();
    }

    // A shown countdown wired as the game screen wires it.
    TextTimer& ShowCountdown(GiftButton& button) {
        GameObject* text = GameObject::Create("TimerText");
        text->AddComponent<Text>();
        // The object stays inactive until both listeners are attached, because activation itself
        // can fire OnTimeOut. The listeners hold button by reference, so it must outlive every
        // frame in which the timer can fire.
        text->SetActive(false);
        auto* timer = text->AddComponent<TextTimer>();
        timer->OnStartTime.AddListener([&button] {
            button.usable = false;
            ++button.startEvents;
        });
        timer->OnTimeOut.AddListener([&button] {
            button.usable = true;
            ++button.timeOutEvents;
        });
        text->SetActive(true);
        return *timer;
    }
    static std::string Shown(const TextTimer& timer) { return timer.GetComponent<Text>()->text; }
    static void Seconds(int count) { Frames(60 * count); }
};

TEST_F(CoinGiftTimeTest, AFirstRunWithNoStoredPeriodHasTheGiftAtOnce) {
    GiftButton button;
    ShowCountdown(button);
    // No frame has run yet: the event came from the activation inside ShowCountdown.
    EXPECT_TRUE(button.usable);
    EXPECT_EQ(button.timeOutEvents, 1);
}

TEST_F(CoinGiftTimeTest, CollectedAtNoonTheButtonReturnsOneSecondAfterTheTextReachesZero) {
    PlayerPrefs::SetString(TextTimer::SpawnTimeKey, Clock::FormatIso8601(noon));
    GiftButton button;
    TextTimer& timer = ShowCountdown(button);
    EXPECT_EQ(Shown(timer), "59:00");
    EXPECT_FALSE(button.usable);

    Seconds(1);
    EXPECT_EQ(Shown(timer), "58:59");
    // With the second already run this makes 3540 seconds, the full 59 minutes. Zero is still
    // shown as waiting time, and the event follows at 12:59:01.
    Seconds(59 * 60 - 1);  // 12:59:00
    EXPECT_EQ(Shown(timer), "00:00");
    EXPECT_FALSE(button.usable);
    Seconds(1);
    EXPECT_TRUE(button.usable);
    EXPECT_EQ(button.timeOutEvents, 1);
}

TEST_F(CoinGiftTimeTest, ComingBackAfterHalfAnHourJumpsTheCountdown) {
    PlayerPrefs::SetString(TextTimer::SpawnTimeKey, Clock::FormatIso8601(noon));
    GiftButton button;
    TextTimer& timer = ShowCountdown(button);
    World::Instance().BroadcastFocus(false);
    Clock::Advance(minutes(30));
    World::Instance().BroadcastFocus(true);
    // 59:00 less the 30 minutes away, redrawn by the focus event alone since no frame has run.
    EXPECT_EQ(Shown(timer), "29:00");
    EXPECT_FALSE(button.usable);
    Seconds(1);
    EXPECT_EQ(Shown(timer), "28:59");  // one countdown, not two
}

TEST_F(CoinGiftTimeTest, AStoredTimeThatIsNoUtcTimeCountsAsNoPeriod) {
    PlayerPrefs::SetString(TextTimer::SpawnTimeKey, "24/12/2026 12:00");
    GiftButton button;
    ShowCountdown(button);
    EXPECT_TRUE(button.usable);
    EXPECT_TRUE(Logged(LogType::Warning, "CoinGiftTimerSpawnTime"));
}

// The game screen's state as the gifts read it.
struct Screen : GameScreenState {};

class FloatingGiftTest : public CoinGiftTimeTest {
protected:
    Screen screen;
    GiftManager* manager = nullptr;

    void SetUp() override {
        CoinGiftTimeTest::SetUp();
        // Current points at a member of this fixture, so TearDown has to reset it before the
        // fixture is destroyed.
        GameScreenState::Current = &screen;
        Prefab::Register("Test/Gift", [](GameObject& root) { root.name = "Gift"; });
        manager = GameObject::Create("Gifts")->AddComponent<GiftManager>();
        manager->GiftBlueprint = "Test/Gift";
        for (const char* name : {"PointA", "PointB"}) manager->SpawnPos.emplace_back(GameObject::Create(name));
    }
    void TearDown() override {
        GameScreenState::Current = nullptr;
        CoinGiftTimeTest::TearDown();
    }
    // Sums the children of both points, so the tests do not depend on which one receives the gift.
    int Gifts() const {
        int count = 0;
        for (const auto& point : manager->SpawnPos) count += point->childCount();
        return count;
    }
};

TEST_F(FloatingGiftTest, AGiftAppearsTwoMinutesAfterTheTimerStartsAndOnlyOnce) {
    manager->StartSpawnTimer();
    Clock::Advance(seconds(119));
    // The frame adds only 1/60 s, so the timer stands just short of 120 seconds.
    Frames(1);
    EXPECT_EQ(Gifts(), 0);
    Clock::Advance(seconds(1));
    Frames(1);
    EXPECT_EQ(Gifts(), 1);
    EXPECT_FALSE(manager->SpawnTimer->Enabled());
    Clock::Advance(minutes(10));
    Frames(1);
    EXPECT_EQ(Gifts(), 1);
}

TEST_F(FloatingGiftTest, ARefusedSpawnPlacesNothingAndTriesAgainLater) {
    screen.IsFullScreenMode = true;
    manager->StartSpawnTimer();
    Clock::Advance(minutes(2));
    Frames(1);
    EXPECT_EQ(Gifts(), 0);
    // A refusal leaves the timer running, whereas a placed gift disables it. The next attempt
    // comes after two more minutes.
    EXPECT_TRUE(manager->SpawnTimer->Enabled());

    screen.IsFullScreenMode = false;
    Clock::Advance(minutes(2));
    Frames(1);
    EXPECT_EQ(Gifts(), 1);
}
}  // namespace
