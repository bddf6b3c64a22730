// The desktop's rewarded "video" and its SDK stand-in.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/FrameTimerService.h"
#include "platform/core/Prefab.h"
#include "platform/io/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/services/DesktopAdProvider.h"
#include "platform/services/DesktopAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"

namespace {

constexpr float VideoSeconds = 1.0f;

// The video draws the game's pictures.
class DesktopAdViewTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    }
};

TEST_F(DesktopAdViewTest, CountdownEarnsOnceAndTheCloseButtonEndsTheVideo) {
    const struct {
        const char* name;
        int framesBeforeClose;
        int earned;
    } cases[] = {
        {"closed before its end", 30, 0},
        {"watched to its end", 90, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty world, so the check on roots at the end speaks of this
        // video alone.
        World::Instance().Clear();
        int earned = 0, closed = 0;
        DesktopAdView* view = DesktopAdView::Create(
            VideoSeconds, [&] { ++earned; }, [&] { ++closed; });
        for (int i = 0; i < c.framesBeforeClose; ++i) World::Instance().Step(1.0f / 60);
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(view->earned(), c.earned == 1);
        // Reaching the end earns the reward but does not close the video; that waits for the
        // button.
        EXPECT_EQ(closed, 0);
        PointerEventData click;
        // Asks to close twice before the next step, once through the button and once directly. The
        // close must still be reported once, so a double press cannot run the callback twice.
        view->gameObject()->Find("CloseBtn")->GetComponent<Button>()->OnPointerClick(click);
        view->OnCloseBtnClick();
        // The close and the empty world are checked only after one more step, so the test does not
        // fix whether they happen at the click or in that step.
        World::Instance().Step(1.0f / 60);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(earned, c.earned);
        EXPECT_TRUE(World::Instance().roots().empty()) << "the video is gone";
    }
    World::Instance().Clear();
}

TEST_F(DesktopAdViewTest, CaptionsSpeakThePlayersLanguageWithTheSecondsLeft) {
    const std::map<std::string, std::string> japanese = {{"video_reward_in", "あと{0}秒でごほうび"},
                                                         {"video_reward_earned", "ごほうびゲット！"}};
    const struct {
        const char* name;
        bool localised;
        const char* counting;
        const char* earned;
    } cases[] = {
        {"in the player's language", true, "あと1秒でごほうび", "ごほうびゲット！"},
        {"English without a language", false, "Reward in 1 s", "Reward earned!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Left null for the second case, where the view falls back to its own English captions.
        DesktopAdView::Localise = nullptr;
        if (c.localised)
            DesktopAdView::Localise = [&](const std::string& key) -> std::optional<std::string> {
                const auto found = japanese.find(key);
                return found == japanese.end() ? std::nullopt : std::optional(found->second);
            };
        DesktopAdView* view = DesktopAdView::Create(VideoSeconds, {}, {});
        Text* caption = view->gameObject()->Find("Caption")->GetComponent<Text>();
        // Read before any step: the caption is filled in as soon as the view is created, with {0}
        // replaced by the whole seconds left, 1 for this video.
        EXPECT_EQ(caption->text, c.counting);
        for (int i = 0; i < 90; ++i) World::Instance().Step(1.0f / 60);
        EXPECT_EQ(caption->text, c.earned);
        World::Instance().Clear();
    }
    // Localise is static and its lambda refers to this test's local map, so it must be cleared
    // before the map goes away.
    DesktopAdView::Localise = nullptr;
}

// The video covers the whole screen in the game's style: blush backdrop, the showcase in the
// middle, the countdown ring at the top left and the close button at the top right.
TEST_F(DesktopAdViewTest, DrawsAFullScreenVideoWithItsCountdownAndCloseButton) {
    // The points sampled below are pixel positions on a screen of exactly this size, so the two
    // must change together.
    Graphics::OpenHeadless(1080, 1920);
    Font::Open();
    DesktopAdView::Create(VideoSeconds, {}, {});
    World::Instance().Step(1.0f / 60);
    Frame::Render();
    const auto shot = Graphics::CaptureScreen();
    const auto at = [&](int x, int yFromTop) { return shot->GetPixel(x, yFromTop); };
    // Ring and plate share the centre (130, 130): 45 pixels to its right is on the ring, 72 is
    // beyond it on the plate. The close button mirrors them, centred at x = 1080 - 130 = 950; the
    // point (990, 170) is on its pink, away from the cross at the centre.
    const Color showcase = at(540, 840), ring = at(130 + 45, 130), plate = at(130 + 72, 130),
                close = at(1080 - 130 + 40, 130 + 40);
    EXPECT_GT(showcase.r, 200) << "pink dress";
    EXPECT_LT(showcase.g, 200);
    EXPECT_GT(ring.r, 240) << "the ring's pink";
    EXPECT_LT(ring.g, 220);
    EXPECT_GT(plate.g, 240) << "the cream plate around the ring";
    EXPECT_GT(close.r, 240) << "the close button's pink";
    EXPECT_LT(at(1080 - 130, 130).r, 160) << "the plum cross";
    World::Instance().Clear();
    Graphics::Close();
}

// The stand-in's events come from a thread of its own beside the desktop's threaded timers, and
// from the frame beside the browser's frame-driven ones.
class DesktopAdProviderTest : public DesktopAdViewTest, public ::testing::WithParamInterface<bool> {
protected:
    bool InTheFrame() const { return GetParam(); }
    void SetUp() override {
        DesktopAdViewTest::SetUp();
        // Installed before a test creates its provider, so the whole life of the advert runs on
        // frame-driven timers. The other case keeps the timers that are already in place.
        if (InTheFrame()) TimerService::Install(std::make_unique<FrameTimerService>());
    }
    void TearDown() override {
        DesktopAdViewTest::TearDown();
        // The installed service is global, so it is taken out again for the tests that follow.
        TimerService::Install(nullptr);
    }
};

INSTANTIATE_TEST_SUITE_P(Timers, DesktopAdProviderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Frame" : "Threaded"; });

TEST_P(DesktopAdProviderTest, RaisesEveryEventOnItsThreadOrInTheFrame) {
    DesktopAdProvider sdk(0.01, VideoSeconds);
    auto ad = sdk.CreateRewardedAd("unit");
    const auto main = std::this_thread::get_id();
    // Atomic because in the threaded case the handlers count on another thread while this one
    // reads.
    std::atomic<int> loaded{0}, opened{0}, earned{0}, closed{0}, onMain{0};
    // Builds a handler that adds to the given counter and notes in onMain whether it ran on the
    // test's own thread. It refers to the counter passed in, so that must outlive the advert's
    // events.
    auto count = [&](std::atomic<int>& counter) {
        return [&] {
            ++counter;
            if (std::this_thread::get_id() == main) ++onMain;
        };
    };
    ad->events.OnAdLoaded = count(loaded);
    ad->events.OnAdOpening = count(opened);
    ad->events.OnUserEarnedReward = count(earned);
    ad->events.OnAdClosed = count(closed);
    ad->LoadAd(AdRequest::Builder().AddExtra("npa", "1").Build());
    ASSERT_TRUE(FramesUntil([&] { return ad->IsLoaded(); }));
    // Waited for separately: with threaded timers IsLoaded can turn true before the handler has
    // finished counting.
    ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "a shown video is used up";
    ASSERT_TRUE(FramesUntil([&] { return earned == 1; }));
    // Show has put the video into the world as its newest root, so it is the last one.
    auto* view = World::Instance().roots().back()->GetComponent<DesktopAdView>();
    ASSERT_NE(view, nullptr);
    view->OnCloseBtnClick();
    ASSERT_TRUE(FramesUntil([&] { return closed == 1; }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(earned, 1);
    // Four events were raised once each, so either all four ran on this thread or none did.
    EXPECT_EQ(onMain, InTheFrame() ? 4 : 0);
}

TEST_P(DesktopAdProviderTest, AnAdvertDestroyedBeforeItsLoadRaisesNothing) {
    DesktopAdProvider sdk(0.05, VideoSeconds);
    std::atomic<int> loaded{0};
    {
        auto ad = sdk.CreateRewardedAd("unit");
        ad->events.OnAdLoaded = [&] { ++loaded; };
        ad->LoadAd(AdRequest::Builder().Build());
    }
    // Four times the 0.05 s given to the provider, so a load still pending on a thread would have
    // come through. The frames after it give frame-driven timers their turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Frames(2);
    EXPECT_EQ(loaded, 0);
}

}  // namespace
