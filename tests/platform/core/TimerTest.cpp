#include "platform/core/Timer.h"

#include <atomic>
#include <thread>

#include "support/WorldTest.h"

namespace {
using namespace std::chrono;

// Counts its events and notes whether they ran off the main thread.
struct CountingTimer {
    Timer timer;
    std::atomic<int> fired{0};
    std::atomic<bool> offMainThread{true};

    CountingTimer(milliseconds interval, bool autoReset) : timer(interval, autoReset) {
        const auto main = std::this_thread::get_id();
        timer.Elapsed = [this, main] {
            if (std::this_thread::get_id() == main) offMainThread = false;
            ++fired;
        };
    }
};

class TimerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Clock::Set(*Clock::ParseIso8601("2026-12-24T12:00:00Z"));
    }
    void TearDown() override {
        Clock::UseSystem();
        WorldTest::TearDown();
    }
};

TEST_F(TimerTest, AOneShotFiresOnceOnTheWorkerInTheFrameItsTimeIsReached) {
    CountingTimer gift(milliseconds(10'000), false);
    gift.timer.Start();
    Frames(599);  // 9.98 s
    EXPECT_EQ(gift.fired, 0);
    Frames(1);
    EXPECT_EQ(gift.fired, 1);
    EXPECT_FALSE(gift.timer.Enabled());
    Frames(1200);
    EXPECT_EQ(gift.fired, 1);
    EXPECT_TRUE(gift.offMainThread);
}

TEST_F(TimerTest, TheClockCommandsCrossTheIntervalWithoutWaiting) {
    CountingTimer spawn(minutes(2), false);
    spawn.timer.Start();
    Clock::Advance(seconds(119));
    Frames(1);
    EXPECT_EQ(spawn.fired, 0);
    Clock::Advance(seconds(1));
    Frames(1);
    EXPECT_EQ(spawn.fired, 1);
}

TEST_F(TimerTest, ARepeatingTimerFiresOncePerIntervalAndOncePerLateFrame) {
    CountingTimer tick(milliseconds(1000), true);
    tick.timer.Start();
    Frames(60 * 3);
    EXPECT_EQ(tick.fired, 3);
    Clock::Advance(seconds(10));  // one late frame, not ten events
    Frames(1);
    EXPECT_EQ(tick.fired, 4);
    tick.timer.Stop();
    Frames(120);
    EXPECT_EQ(tick.fired, 4);
}

TEST_F(TimerTest, StartingAgainCountsFromNowAndAStoppedTimerStaysQuiet) {
    CountingTimer gift(milliseconds(1000), false);
    gift.timer.Start();
    Frames(30);
    gift.timer.Start();
    Frames(45);  // 1.25 s after the first start, 0.75 s after the second
    EXPECT_EQ(gift.fired, 0);
    Frames(15);
    EXPECT_EQ(gift.fired, 1);

    gift.timer.Start();
    gift.timer.Stop();
    Frames(120);
    EXPECT_EQ(gift.fired, 1);
}

TEST_F(TimerTest, ATimerDestroyedWhileDueNeverRaisesItsEvent) {
    std::atomic<int> fired{0};
    {
        Timer gone(milliseconds(100), false);
        gone.Elapsed = [&] { ++fired; };
        gone.Start();
    }
    Frames(60);
    EXPECT_EQ(fired, 0);
}
}  // namespace
