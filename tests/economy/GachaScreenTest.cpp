// The capsule machine as the player meets it: free, coin and bonus draws, the free-draw timer,
// the prize popup's guard, and leaving. Built from the game's own screen layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "GachaFixture.h"
#include "economy/ads/AdManager.h"
#include "economy/coins/EconomyManager.h"
#include "economy/gacha/ChargeBar.h"
#include "economy/gacha/GachaLayout.h"
#include "economy/gacha/TouchTimer.h"
#include "economy/gacha/UIGacha.h"
#include "economy/gacha/UIGachaItemPopupBox.h"
#include "platform/animation/Animator.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/render/Graphics.h"
#include "platform/services/AdProvider.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using namespace std::chrono_literals;

// Stored starts are reckoned from this fixed moment, while the game's clock runs on from it as
// frames pass.
const UtcTime Noon = *Clock::ParseIso8601("2026-12-24T12:00:00Z");

class GachaScreenTest : public GachaFixture {
protected:
    void SetUp() override {
        GachaFixture::SetUp();
        // The clock is set before any screen is built, because the free-draw timer compares its
        // stored start with it when the screen opens.
        Clock::Set(Noon);
        Input::Reset();
        Catalogue();
    }
    // Two props, the second with two colour variants, and nothing won yet.
    void Catalogue() {
        SetCatalogue({Prop("100001"), Prop("100002")}, {Lump("10000201"), Lump("10000202")});
        // Both lists are replaced by empty ones, so the collection counter starts at 0/292
        // whatever a new player record holds.
        data->DataUser.OwnedPropList = std::vector<PropRecord>{};
        data->DataUser.OwnedLumpList = std::vector<PropRecord>{};
    }
    void TearDown() override {
        Input::Reset();
        Clock::UseSystem();
        GachaFixture::TearDown();
    }

    // Sets the gacha pointer that Popup, Timer, HandleShows and the other helpers read, so it has
    // to run before them. Whatever the screen should find in the store must be written before this
    // call.
    UIGacha& Open() {
        gacha = &BuildGachaScreen();
        gacha->Show();
        Frames(1);
        return *gacha;
    }
    GameObject& Popup() const { return *gacha->gameObject()->Find(UIGacha::PopupName); }
    TouchTimer& Timer() const { return *gacha->TouchTimerCom; }
    // Compares the pointers, not the pictures: the handle must show the very sprite that the timer
    // holds.
    bool HandleShows(const std::shared_ptr<Sprite>& sprite) const { return gacha->TouchButton->targetGraphic->sprite == sprite; }
    // Runs frames until the prize popup opens; false when it does not within the limit.
    bool UntilPopup(int limit = 300) {
        // Stops at the frame in which the popup opens, so its guard has hardly begun when the
        // caller goes on. The default limit is about five seconds at sixty frames a second.
        for (int i = 0; i < limit && !Popup().activeSelf(); ++i) Frames(1);
        return Popup().activeSelf();
    }
    // Past the popup's guard, then one touch.
    void ClosePopup() {
        // With a guard of two seconds this is 122 frames: the guard itself and two more as a
        // margin.
        Frames(int(UIGachaItemPopupBox::CloseGuardSeconds * 60) + 2);
        Touch();
    }
    static void Touch() {
        // A key press stands for the touch. The frame after the press lets the screen see it, and
        // the release gets its own frame so that the next call is a new press.
        Input::KeyDown(KeyCode::Space);
        Frames(1);
        Input::KeyUp(KeyCode::Space);
        Frames(1);
    }
    void StartPeriod(std::chrono::minutes ago) {
        // Without the first-draw mark the timer would not count and the screen would offer a free
        // draw whatever start is stored. Call this before Open.
        PlayerPrefs::SetInt(UIGacha::FirstDrawKey, 1);
        PlayerPrefs::SetString(TouchTimer::SpawnTimeKey, Clock::FormatIso8601(Noon - ago));
    }

    UIGacha* gacha = nullptr;
};

TEST_F(GachaScreenTest, FirstVisitOffersAFreeDrawThatStartsThePeriod) {
    Open();
    EXPECT_TRUE(gacha->IsTimerFree);
    EXPECT_TRUE(HandleShows(Timer().FreeTouchSpr));
    EXPECT_FALSE(Timer().gameObject()->activeSelf());
    EXPECT_EQ(gacha->RepeateRate->text, "0/292");
    EXPECT_EQ(gacha->GachaCoin->text, "100");

    // No first draw is recorded yet, so this turn is free. The period starts with the turn itself,
    // not when its prize is shown.
    gacha->OnTouchBtnClick();
    EXPECT_TRUE(gacha->IsAniming);
    EXPECT_FALSE(gacha->IsTimerFree);
    EXPECT_EQ(PlayerPrefs::GetInt(UIGacha::FirstDrawKey), 1);
    EXPECT_EQ(PlayerPrefs::GetString(TouchTimer::SpawnTimeKey), "2026-12-24T12:00:00Z");
    EXPECT_TRUE(Timer().gameObject()->activeSelf());
    // The stored start keeps whole seconds; the clock has run on by a frame.
    EXPECT_TRUE(Timer().TimerText->text == "00:30:00 free" || Timer().TimerText->text == "00:29:59 free")
        << Timer().TimerText->text;
    EXPECT_EQ(Timer().TimerDupText->text, Timer().TimerText->text);
    EXPECT_TRUE(HandleShows(Timer().PriceTouchSpr));
    // A free draw charges the bar just as a paid one does.
    EXPECT_FLOAT_EQ(gacha->ChargeBar->fill(), 0.1f);
    EXPECT_EQ(data->DataUser.GachaCoin, 100) << "a free draw costs nothing";

    ASSERT_TRUE(UntilPopup());
    const std::string prize = *gacha->RandomProp.Id;
    EXPECT_EQ(CountsOwned(prize), 1);
    // Whichever prize came, the counter shows one: a variant stands in for its prop, which is not
    // counted beside it.
    EXPECT_EQ(gacha->RepeateRate->text, "1/292");
    EXPECT_TRUE(Popup().Find("NewPropImage")->activeSelf());
    ClosePopup();
    EXPECT_FALSE(Popup().activeSelf());
    EXPECT_FALSE(gacha->IsAniming);
    // The animation and the popup's guard have used up some seconds, so the minutes are compared
    // and the exact second is left open.
    EXPECT_EQ(Timer().TimerText->text.substr(0, 6), "00:29:") << "the countdown runs on";
}

// The handle's tag says what a turn costs now: free, then the coin price once the free draw is taken.
TEST_F(GachaScreenTest, TheHandleSaysWhatATurnCosts) {
    Open();
    // The tags hang beside the timer under the same parent, so the machine is reached through it.
    GameObject& machine = *Timer().gameObject()->parent();
    GameObject &free = *machine.Find("FreeTag"), &price = *machine.Find("PriceTag");
    EXPECT_TRUE(free.activeSelf());
    EXPECT_FALSE(price.activeSelf());
    gacha->OnTouchBtnClick();
    EXPECT_FALSE(free.activeSelf());
    EXPECT_TRUE(price.activeSelf());
    EXPECT_EQ(price.Find("Text")->GetComponent<Text>()->text, "3");
    EXPECT_TRUE(price.Find("Coin")->activeSelf());
}

// The prize popup says where the prize is found, and a picture too large for the plate's circle
// is scaled down to fit it while a small one keeps its own size.
TEST_F(GachaScreenTest, ThePrizeSaysWhereItIsFoundAndFitsItsCircle) {
    Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);  // the shipped pictures and texts
    // The two pictures have diagonals of about 785 and 88 units, one on each side of the room in
    // the circle.
    const struct {
        const char* id;
        const char* picture;
        const char* foundIn;
        float width, height;
    } prizes[] = {{"111001", "Props/Hair/Back/back_curls_lilac", "Find it in Hair › Long hair", 446, 646},
                  {"041001", "Props/Faces/Decoration/bandaid_pink", "Find it in Face › Face art", 72, 50}};
    for (const auto& prize : prizes) {
        SCOPED_TRACE(prize.id);
        PropData prop = Prop(prize.id);
        prop.ResPath = prize.picture;
        SetCatalogue({prop}, {});
        Open();
        // The first pass takes the free draw. The second falls within the period that it started,
        // so it pays three of the 100 coins.
        gacha->OnTouchBtnClick();
        ASSERT_TRUE(UntilPopup());
        auto& box = *Popup().GetComponent<UIGachaItemPopupBox>();
        EXPECT_EQ(box.PlaceText->text, prize.foundIn);
        const RectTransform& picture = *box.PropImage->rectTransform();
        EXPECT_EQ(picture.sizeDelta, (Vector2{prize.width, prize.height})) << "the sprite's own size";
        // A rectangle fits in a circle when its diagonal is no longer than the diameter, so the
        // diagonal is measured and not the width or height. PictureRoom serves as that diameter.
        const float shown = std::hypot(prize.width, prize.height) * picture.transform().localScale.x;
        // Half a unit is allowed for rounding in the scale.
        EXPECT_LE(shown, box.PictureRoom + 0.5f);
        EXPECT_FLOAT_EQ(picture.transform().localScale.x,
                        std::min(1.0f, box.PictureRoom / std::hypot(prize.width, prize.height)));
        ClosePopup();
        // The whole tree goes, from the root down, so that the next pass does not open its screen
        // beside this one.
        GameObject::Destroy(gacha->gameObject()->root());
        Frames(1);
    }
}

TEST_F(GachaScreenTest, ReopeningTenMinutesAfterAFreeDrawShowsTheRest) {
    // Ten of the thirty minutes are gone, which leaves 00:20:00.
    StartPeriod(10min);
    Open();
    EXPECT_FALSE(gacha->IsTimerFree);
    EXPECT_EQ(Timer().TimerText->text, "00:20:00 free");
    EXPECT_TRUE(HandleShows(Timer().PriceTouchSpr));
    // One frame more than a second, so the check does not fall on the very change of the second.
    Frames(61);
    EXPECT_EQ(Timer().TimerText->text, "00:19:59 free");
}

// One balance before the turn, whether the turn draws, and the balance it leaves.
struct CoinCase {
    int coins;
    bool draws;
    int left;
};

TEST_F(GachaScreenTest, CoinDrawNeedsThreeCoins) {
    for (const CoinCase c : {CoinCase{3, true, 0}, CoinCase{2, false, 2}, CoinCase{0, false, 0}}) {
        // Restart hands back a new data manager, so the fixture's pointer is renewed and the small
        // catalogue is put in again before the screen is built.
        data = &Restart();
        Catalogue();
        // A period that is still running rules out the free draw, so the turn depends on the coins
        // alone.
        StartPeriod(1min);
        data->DataUser.GachaCoin = c.coins;
        Open();
        gacha->OnTouchBtnClick();
        EXPECT_EQ(gacha->IsAniming, c.draws) << c.coins;
        if (c.draws) {
            ASSERT_TRUE(UntilPopup());
            EXPECT_EQ(gacha->GachaCoin->text, std::to_string(c.left)) << "the popup redraws the balance";
            // The balance is read back after another restart, so a payment made in memory alone
            // would fail here.
            EXPECT_EQ(Restart().DataUser.GachaCoin, c.left) << "the popup saved the payment";
        } else {
            // More than three seconds pass, so a popup that was merely late would be noticed too.
            Frames(200);
            EXPECT_FALSE(Popup().activeSelf());
            EXPECT_EQ(data->DataUser.GachaCoin, c.left);
        }
    }
}

TEST_F(GachaScreenTest, TenthChargedDrawReleasesAFreeBonusDraw) {
    StartPeriod(1min);
    // Written before Open, because the bar takes its fill from the store when it starts.
    PlayerPrefs::SetFloat(ChargeBar::ProgressKey, 0.0f);
    Open();
    ::ChargeBar& bar = *gacha->ChargeBar;
    GameObject& extra = *gacha->gameObject()->Find("ExtraBox");
    for (int draw = 1; draw <= 10; ++draw) {
        // Asks for the paid draw directly instead of turning the handle. Ten of them at three
        // coins take the balance from 100 to 70.
        gacha->DrawOptonally(EDrawOption::Consumption);
        EXPECT_EQ(bar.ChargeFull, draw == 10) << draw;
        ASSERT_TRUE(UntilPopup()) << draw;
        // The tenth popup stays open, because closing it starts the bonus draw and the full bar
        // has to be checked before that.
        if (draw < 10) ClosePopup();
    }
    EXPECT_EQ(bar.fill(), 1.0f);
    EXPECT_EQ(data->DataUser.GachaCoin, 70);
    EXPECT_FALSE(extra.activeSelf());

    ClosePopup();
    EXPECT_TRUE(extra.activeSelf()) << "the notice shows during the bonus draw";
    EXPECT_TRUE(gacha->IsAniming);
    // The bar is emptied when the bonus draw begins, both on screen and in the store, not when its
    // prize appears.
    EXPECT_FALSE(bar.ChargeFull);
    EXPECT_EQ(bar.fill(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(ChargeBar::ProgressKey, -1), 0.0f);
    ASSERT_TRUE(UntilPopup());
    EXPECT_FALSE(extra.activeSelf());
    EXPECT_EQ(data->DataUser.GachaCoin, 70) << "the bonus draw is free";
    EXPECT_EQ(bar.fill(), 0.0f) << "and charges nothing";
    ClosePopup();
    EXPECT_FALSE(gacha->IsAniming);
}

TEST_F(GachaScreenTest, PopupIgnoresTouchesForTwoSeconds) {
    StartPeriod(1min);
    Open();
    gacha->DrawOptonally(EDrawOption::ExtraReward);
    ASSERT_TRUE(UntilPopup());
    // The key goes down once and is not released. A held touch therefore has to be ignored during
    // the guard and still close the popup when the guard ends, without a new press.
    Input::KeyDown(KeyCode::Space);
    // 114 of the guard's 120 frames pass here. The eight frames further down bring the total to
    // 122, just past its end.
    Frames(int(UIGachaItemPopupBox::CloseGuardSeconds * 60) - 6);
    EXPECT_TRUE(Popup().activeSelf()) << "held through the guard";
    EXPECT_TRUE(gacha->IsAniming);
    Frames(8);
    EXPECT_FALSE(Popup().activeSelf()) << "closes at the first frame the guard is over";
    EXPECT_FALSE(gacha->IsAniming);
}

TEST_F(GachaScreenTest, ADrawThatCannotBeSavedDrawsNothingAndSaysSo) {
    StartPeriod(1min);
    Open();
    data->DataUser.GachaCoin = 10;
    // A folder where the record goes: every write of it fails.
    std::filesystem::remove(data->UserDataPath);
    std::filesystem::create_directories(data->UserDataPath + "/in-the-way");
    ExpectErrorLogged("not paid: nothing saved (drawprop)");
    // Drops earlier messages, so the comparison below sees just those of this draw.
    native->TakeToasts();
    const float charge = gacha->ChargeBar->fill();
    // The price, the prize and the charge form one save. When it fails, each must be as it was
    // before the call, and the player is told.
    EXPECT_FALSE(gacha->DrawOptonally(EDrawOption::Consumption));
    EXPECT_FALSE(gacha->IsAniming);
    EXPECT_EQ(data->DataUser.GachaCoin, 10) << "the price is taken back in memory too";
    EXPECT_TRUE(ItemsOf(data->DataUser.OwnedPropList).empty());
    EXPECT_EQ(gacha->ChargeBar->fill(), charge);
    EXPECT_EQ(PlayerPrefs::GetFloat(ChargeBar::ProgressKey), charge);
    EXPECT_EQ(native->TakeToasts(), std::vector<std::string>{"fail to save data"});
    EXPECT_FALSE(UntilPopup());
    std::filesystem::remove_all(data->UserDataPath);
}

TEST_F(GachaScreenTest, LeavingDuringADrawDoesNothing) {
    StartPeriod(1min);
    Open();
    gacha->DrawOptonally(EDrawOption::ExtraReward);
    // While a draw runs the return button is ignored: the screen stays, and multi-touch stays off
    // as it is while the screen is open. Leaving after the popup has closed turns it on again.
    gacha->OnReturnBtnClick();
    EXPECT_TRUE(gacha->gameObject()->activeSelf());
    EXPECT_FALSE(Input::multiTouchEnabled);
    gacha->OnTouchBtnClick();
    EXPECT_TRUE(gacha->IsAniming);
    ASSERT_TRUE(UntilPopup());
    ClosePopup();
    gacha->OnReturnBtnClick();
    EXPECT_FALSE(gacha->gameObject()->activeSelf());
    EXPECT_TRUE(Input::multiTouchEnabled);
}

TEST_F(GachaScreenTest, SecondCopyShowsNoBadgeAndRaisesTheCount) {
    // One prop with one variant makes each draw yield 10000201, so the second prize is certain to
    // be a copy.
    SetCatalogue({Prop("100002")}, {Lump("10000201")});
    StartPeriod(1min);
    Open();
    for (bool expectNew : {true, false}) {
        gacha->DrawOptonally(EDrawOption::ExtraReward);
        ASSERT_TRUE(UntilPopup());
        EXPECT_EQ(Popup().Find("NewPropImage")->activeSelf(), expectNew);
        ClosePopup();
    }
    // The copy raises the record's count to 2, while the collection counter still shows one prize.
    EXPECT_EQ(CountsOwned("10000201"), 2);
    EXPECT_EQ(gacha->RepeateRate->text, "1/292");
}

TEST_F(GachaScreenTest, EmptyPoolDisablesTheHandle) {
    // The only prop is a coin prop, so no prize can be drawn. The handle is disabled, and a draw
    // asked for directly must also be refused before any coins are taken.
    SetCatalogue({Prop("100001", EUnlockType::Coin)}, {});
    StartPeriod(1min);
    Open();
    ExpectErrorLogged("the gacha pool is empty: the catalogue lists no prop of unlock type Gacha");
    EXPECT_FALSE(gacha->TouchButton->interactable());
    ExpectErrorLogged("no gacha draw: the pool is empty");
    gacha->DrawOptonally(EDrawOption::Consumption);
    EXPECT_FALSE(gacha->IsAniming);
    EXPECT_EQ(data->DataUser.GachaCoin, 100);
}
}

namespace {
TEST_F(GachaScreenTest, CountdownReachesZeroThenOffersTheFreeDraw) {
    PlayerPrefs::SetInt(UIGacha::FirstDrawKey, 1);
    // 29 minutes and 58 seconds of the 30 minutes are over, which leaves two seconds.
    PlayerPrefs::SetString(TouchTimer::SpawnTimeKey, Clock::FormatIso8601(Noon - 29min - 58s));
    Open();
    EXPECT_EQ(Timer().TimerText->text, "00:00:02 free");
    // The period includes its last second: at 00:00:00 the free draw is still withheld, and it is
    // offered one second later.
    for (const char* shown : {"00:00:01 free", "00:00:00 free"}) {
        Frames(60);
        EXPECT_EQ(Timer().TimerText->text, shown);
        EXPECT_FALSE(gacha->IsTimerFree);
    }
    Frames(60);
    EXPECT_TRUE(gacha->IsTimerFree);
    EXPECT_FALSE(Timer().gameObject()->activeSelf());
    EXPECT_TRUE(HandleShows(Timer().FreeTouchSpr));
}

// A stored start, whether the free draw is then offered, and whether a warning that names the key
// is logged.
struct StoredStart {
    const char* name;
    std::string text;
    bool free;
    bool warned;
};

TEST_F(GachaScreenTest, StoredStartDecidesTheFreeDraw) {
    // A start after now counts as a running period, so setting the clock back gains nothing. Text
    // that is not a time gives the free draw. Both are warned about.
    const StoredStart cases[] = {
        {"running", Clock::FormatIso8601(Noon - 5min), false, false},
        {"over", Clock::FormatIso8601(Noon - 31min), true, false},
        {"clock set back", Clock::FormatIso8601(Noon + 1min), false, true},
        {"not a time", "yesterday", true, true},
    };
    for (const auto& c : cases) {
        data = &Restart();
        Catalogue();
        PlayerPrefs::SetInt(UIGacha::FirstDrawKey, 1);
        PlayerPrefs::SetString(TouchTimer::SpawnTimeKey, c.text);
        // Empties the captured log, so a warning from an earlier case cannot pass for one of this
        // case.
        Debug::TakeCaptured();
        Open();
        EXPECT_EQ(gacha->IsTimerFree, c.free) << c.name;
        EXPECT_EQ(Timer().gameObject()->activeSelf(), !c.free) << c.name;
        EXPECT_EQ(Logged(LogType::Warning, TouchTimer::SpawnTimeKey), c.warned) << c.name;
    }
    // The last case's text is still in the store at this point.
    EXPECT_EQ(PlayerPrefs::GetString(TouchTimer::SpawnTimeKey), "yesterday") << "an unreadable start is left as it is";
}

TEST_F(GachaScreenTest, RegainedFocusSetsTheCountFromTheClock) {
    StartPeriod(10min);
    Open();
    // The clock jumps without a frame passing. 25 of the 30 minutes are then over, and since no
    // frame follows the broadcast either, the focus event itself has to bring the text to five
    // minutes.
    Clock::Set(Noon + 15min);
    World::Instance().BroadcastFocus(true);
    EXPECT_EQ(Timer().TimerText->text, "00:05:00 free");
}
}

namespace {
class GachaVideoTest : public GachaScreenTest {
protected:
    void SetUp() override {
        GachaScreenTest::SetUp();
        auto provider = std::make_unique<ScriptedAdProvider>();
        // The raw pointer is taken before ownership moves to AdProvider. The tests steer the
        // provider through it, so it must not be used once another provider has been installed.
        sdk = provider.get();
        AdProvider::Install(std::move(provider));
        ads = GameObject::Create("AdManager")->AddComponent<AdManager>();
        // The period is already running when the screen opens, so a draw without payment can come
        // from the video and not from the timer.
        StartPeriod(1min);
        Open();
    }
    void TearDown() override {
        // The screen's own tear-down comes first, while the provider is still installed.
        GachaScreenTest::TearDown();
        AdProvider::Install(nullptr);
    }
    // One watched video, paid in the next frame.
    void WatchVideo() {
        // The video has to be loaded before the button is pressed, since a press without one
        // starts no draw. The reward is earned before the video closes, and the frame at the end
        // lets it be paid.
        sdk->LoadOk();
        gacha->OnTouchAdBtnClick();
        sdk->Earn();
        sdk->Close();
        Frames(1);
    }

    ScriptedAdProvider* sdk = nullptr;
    AdManager* ads = nullptr;
};

TEST_F(GachaVideoTest, WatchedVideoDrawsForFreeWithoutTouchingThePeriod) {
    const std::string period = PlayerPrefs::GetString(TouchTimer::SpawnTimeKey);
    WatchVideo();
    EXPECT_TRUE(gacha->IsAniming);
    EXPECT_EQ(data->DataUser.GachaCoin, 100);
    EXPECT_FLOAT_EQ(gacha->ChargeBar->fill(), 0.1f);
    // The stored start is unchanged, so the video draw neither uses up the free draw nor delays
    // it.
    EXPECT_EQ(PlayerPrefs::GetString(TouchTimer::SpawnTimeKey), period);
    ASSERT_TRUE(UntilPopup());
}

TEST_F(GachaVideoTest, NoVideoLoadedStartsNoDraw) {
    gacha->OnTouchAdBtnClick();
    Frames(5);
    EXPECT_FALSE(gacha->IsAniming);
}

// The prize of a video watched during a draw is saved when the video pays and shown once that
// draw's popup has closed, as a draw of its own.
TEST_F(GachaVideoTest, VideoRewardDuringADrawWaitsForItsPopup) {
    gacha->DrawOptonally(EDrawOption::Consumption);
    const std::string running = *gacha->RandomProp.Id;
    WatchVideo();
    // The running draw keeps its prize. The video's prize is owned already but waits for its turn
    // to be shown.
    EXPECT_EQ(*gacha->RandomProp.Id, running);
    EXPECT_EQ(gacha->waitingVideoPrizes(), 1);
    EXPECT_EQ(PrizesOwned(), 2) << "the video's prize is saved at once";
    // The stored record equals the one in memory, so quitting now would not lose the waiting
    // prize.
    EXPECT_EQ(JsonRecord::Text(StoredUser()), JsonRecord::Text(data->DataUser));
    ASSERT_TRUE(UntilPopup());
    WatchVideo();
    EXPECT_EQ(gacha->waitingVideoPrizes(), 2) << "the popup counts as the running draw";
    ClosePopup();
    EXPECT_TRUE(gacha->IsAniming) << "the first waiting video draw starts";
    // Two prizes were waiting. Closing the popup starts showing the first, which leaves one; the
    // next close starts the second.
    EXPECT_EQ(gacha->waitingVideoPrizes(), 1);
    ASSERT_TRUE(UntilPopup());
    ClosePopup();
    EXPECT_EQ(gacha->waitingVideoPrizes(), 0);
    ASSERT_TRUE(UntilPopup());
    ClosePopup();
    EXPECT_FALSE(gacha->IsAniming);
    // One paid draw and two video draws at 0.1 each.
    EXPECT_FLOAT_EQ(gacha->ChargeBar->fill(), 0.3f) << "each video draw charged the bar once";
}

TEST_F(GachaVideoTest, ScreenRedrawsWithEveryCoinDisplayWhileShown) {
    data->DataUser.GachaCoin = 42;
    EconomyManager::RefreshAllCoin();
    EXPECT_EQ(gacha->GachaCoin->text, "42");
    // Leaving ends the screen's place among the coin displays, so the later change to 7 does not
    // reach its text.
    gacha->OnReturnBtnClick();
    data->DataUser.GachaCoin = 7;
    EconomyManager::RefreshAllCoin();
    EXPECT_EQ(gacha->GachaCoin->text, "42") << "a hidden screen is no coin display";
}
// A screen wider than the reference (3:4) keeps the whole machine in view: the video button on
// the screen, the counters clear of the dome.
TEST_F(GachaScreenTest, AWideScreenShowsTheWholeMachine) {
    // 720 by 960 is the 3:4 shape. The size is set before the screen is built, and the bounds are
    // read after a frame has been rendered.
    Graphics::OpenHeadless(720, 960);
    Open();
    Frame::Render();
    const auto inside = [](const ScreenRect& outer, const ScreenRect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    };
    // Two rectangles are apart when one lies wholly to the left of or above the other. Edges that
    // merely touch count as apart, as they count as inside in the check above.
    const auto apart = [](const ScreenRect& a, const ScreenRect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    const ScreenRect screen{0, 0, 720, 960};
    const auto bounds = [&](const char* path) {
        return gacha->gameObject()->Find(path)->GetComponent<RectTransform>()->ScreenBounds();
    };
    for (const char* button : {"ReturnBtn", "TouchAdButton", "Machine/Knob"})
        EXPECT_TRUE(inside(screen, bounds(button))) << button;
    for (const char* counter : {"CoinBox", "CollectionBox"})
        EXPECT_TRUE(apart(bounds(counter), bounds("Machine/GachaPool/Dome"))) << counter;
    Graphics::Close();
}
}
