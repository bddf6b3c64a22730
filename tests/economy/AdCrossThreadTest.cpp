// The desktop SDK raises its events on its own thread; `make tsan` runs these under
// ThreadSanitizer to show the advert's flags cross without a data race.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/Misc.h"
#include "economy/ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/io/Resources.h"
#include "platform/services/AdProvider.h"
#include "platform/services/DesktopAdProvider.h"
#include "platform/services/DesktopAdView.h"
#include "platform/services/ScriptedAdProvider.h"
#include "support/WorldTest.h"

namespace {

// Short enough to play to its end in a test, yet long enough for a close straight after the
// request to come first.
constexpr float VideoSeconds = 0.5f;

class AdCrossThread : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);  // the video's pictures
    }
    // The base tear-down runs while the provider is still installed; removing it afterwards leaves
    // none behind for the next test.
    void TearDown() override {
        WorldTest::TearDown();
        AdProvider::Install(nullptr);
    }
};

TEST_F(AdCrossThread, DesktopVideoPaysOnceOnTheMainThreadAndLoadsTheNext) {
    AdProvider::Install(std::make_unique<DesktopAdProvider>(0.01, VideoSeconds));
    auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    // The load finishes on another thread, so the test waits for the condition instead of a fixed
    // number of frames.
    ASSERT_TRUE(FramesUntil([&] { return ads->IsLoaded(); }));
    EXPECT_FALSE(ads->IsRequesting);

    const auto mainThread = std::this_thread::get_id();
    // Plain variables are enough here because the reward must run on the main thread, which is
    // also the one that reads them.
    int paid = 0;
    std::thread::id paidOn;
    Misc::RequestAd(
        [&](int value) {
            paid += value;
            paidOn = std::this_thread::get_id();
        },
        30);
    // The request adds the video's view as the newest root object, so it is looked up before
    // anything else can add a root.
    auto* view = World::Instance().roots().back()->GetComponent<DesktopAdView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return paid != 0; }));
    EXPECT_EQ(paid, 30);
    EXPECT_EQ(paidOn, mainThread);
    EXPECT_TRUE(view->earned());

    view->OnCloseBtnClick();
    ASSERT_TRUE(FramesUntil([&] { return ads->IsLoaded(); }));
    // A second payment for the same video would have made this 60.
    EXPECT_EQ(paid, 30);
}

TEST_F(AdCrossThread, DesktopVideoClosedBeforeItsEndPaysNothing) {
    AdProvider::Install(std::make_unique<DesktopAdProvider>(0.01, VideoSeconds));
    auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    ASSERT_TRUE(FramesUntil([&] { return ads->IsLoaded(); }));
    int draws = 0;
    Misc::RequestAd([&] { ++draws; });
    // No frame runs between the request and this close, so the video has had no chance to reach
    // its end.
    World::Instance().roots().back()->GetComponent<DesktopAdView>()->OnCloseBtnClick();
    ASSERT_TRUE(FramesUntil([&] { return ads->IsLoaded(); }));
    // Sixty frames are one second of game time, twice the video's length, so a late reward would
    // show here.
    Frames(60);
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(ads->ActionCallback);
}

// Many earned events from other threads while the main thread dispatches: each one pays at
// most once, and the last pays.
TEST_F(AdCrossThread, EarnedFlagWrittenElsewhereIsReadAndClearedByTheUpdate) {
    AdProvider::Install(std::make_unique<ScriptedAdProvider>());
    auto* ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
    Frames(1);
    int paid = 0;
    for (int round = 0; round < 200; ++round) {
        ads->ActionCallback = [&] { ++paid; };
        // The event may land before or after the update in the next frame reads the flag, and both
        // outcomes are allowed. The reward is set before the thread starts, so only the flag is
        // contended.
        std::thread sdk([ads] { ads->HandleUserEarnedReward(); });
        Frames(1);
        sdk.join();
        // After the join the flag is certainly written, so this frame pays if the racing one
        // missed it. If that one already paid, the flag and the reward are cleared and nothing is
        // paid twice, which gives exactly one payment in each of the 200 rounds.
        Frames(1);
    }
    EXPECT_EQ(paid, 200);
}

}  // namespace
