/*
 * Checks the timer on both of its services, with each case run once per service. The fixture
 * installs the service under test and pins the clock to a fixed moment; a case then moves time
 * only by stepping frames, sixty to the second, or by advancing the clock, so no case waits for
 * real time. An advance alone is not checked: a frame follows it before the count is read. Events
 * may arrive on another thread, so the counters they touch are atomic.
 */
#include "platform/core/Timer.h"

#include <atomic>
#include <thread>

#include "platform/core/FrameTimerService.h"
#include "platform/core/ThreadedTimerService.h"

#include "support/WorldTest.h"

namespace {
using namespace std::chrono;

// Counts its events and the ones raised on the main thread.
struct CountingTimer {
    Timer timer;
    std::atomic<int> fired{0};
    std::atomic<int> onMainThread{0};

    CountingTimer(milliseconds interval, bool autoReset) : timer(interval, autoReset) {
        const auto main = std::this_thread::get_id();
        // The handler holds this, so a CountingTimer must stay where it was built; its atomics
        // already rule out copying and moving. The thread count rises before fired, so whoever
        // sees the new fired value also sees the matching onMainThread.
        timer.Elapsed = [this, main] {
            if (std::this_thread::get_id() == main) ++onMainThread;
            ++fired;
        };
    }
};

// Every case runs on both services: the desktop's worker thread and the browser's frame.
enum class Service { Threaded, Frame };

class TimerTest : public WorldTest, public ::testing::WithParamInterface<Service> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (GetParam() == Service::Frame) TimerService::Install(std::make_unique<FrameTimerService>());
        else TimerService::Install(std::make_unique<ThreadedTimerService>());
        Clock::Set(*Clock::ParseIso8601("2026-12-24T12:00:00Z"));
    }
    // The service stays installed through the base teardown and is removed last, so a timer that
    // ends there still has one to talk to.
    void TearDown() override {
        Clock::UseSystem();
        WorldTest::TearDown();
        TimerService::Install(nullptr);
    }
};

INSTANTIATE_TEST_SUITE_P(Services, TimerTest, ::testing::Values(Service::Threaded, Service::Frame),
                         [](const auto& info) { return info.param == Service::Frame ? "Frame" : "Threaded"; });

TEST_P(TimerTest, AOneShotFiresOnceInTheFrameItsTimeIsReached) {
    CountingTimer gift(milliseconds(10'000), false);
    gift.timer.Start();
    Frames(599);  // 9.98 s
    EXPECT_EQ(gift.fired, 0);
    Frames(1);
    EXPECT_EQ(gift.fired, 1);
    EXPECT_FALSE(gift.timer.Enabled());
    Frames(1200);
    EXPECT_EQ(gift.fired, 1);
    EXPECT_EQ(gift.onMainThread, GetParam() == Service::Frame ? 1 : 0) << "raised on the worker or in the frame";
    EXPECT_EQ(TimerService::Installed().RaisesOnWorker(), GetParam() == Service::Threaded);
}

TEST_P(TimerTest, TheClockCommandsCrossTheIntervalWithoutWaiting) {
    CountingTimer spawn(minutes(2), false);
    spawn.timer.Start();
    // 119 s and one frame come to about 119.02 s, short of 120; the next second and frame reach
    // about 120.03.
    Clock::Advance(seconds(119));
    Frames(1);
    EXPECT_EQ(spawn.fired, 0);
    Clock::Advance(seconds(1));
    Frames(1);
    EXPECT_EQ(spawn.fired, 1);
}

TEST_P(TimerTest, ARepeatingTimerFiresOncePerIntervalAndOncePerLateFrame) {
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

TEST_P(TimerTest, StartingAgainCountsFromNowAndAStoppedTimerStaysQuiet) {
    CountingTimer gift(milliseconds(1000), false);
    gift.timer.Start();
    Frames(30);
    gift.timer.Start();
    Frames(45);  // 1.25 s after the first start, 0.75 s after the second
    EXPECT_EQ(gift.fired, 0);
    // These 15 frames complete the 60 since the second start, which is one interval.
    Frames(15);
    EXPECT_EQ(gift.fired, 1);

    gift.timer.Start();
    gift.timer.Stop();
    Frames(120);
    EXPECT_EQ(gift.fired, 1);
}

TEST_P(TimerTest, ATimerDestroyedWhileDueNeverRaisesItsEvent) {
    std::atomic<int> fired{0};
    {
        Timer gone(milliseconds(100), false);
        gone.Elapsed = [&] { ++fired; };
        gone.Start();
    }
    Frames(60);
    EXPECT_EQ(fired, 0);
}

TEST_P(TimerTest, ATimerDestroyedByAnEarlierHandlerOfTheSameFrameNeverRaises) {
    // Both timers fall due after six frames, and first is started first. Its handler frees other,
    // so a count of 2 would mean other was still raised.
    auto other = std::make_unique<Timer>(milliseconds(100), false);
    std::atomic<int> fired{0};
    Timer first(milliseconds(100), false);
    first.Elapsed = [&] {
        ++fired;
        other.reset();
    };
    other->Elapsed = [&] { ++fired; };
    first.Start();
    other->Start();
    Frames(12);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(other, nullptr);
}
}  // namespace
