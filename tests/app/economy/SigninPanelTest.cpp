/*
 * Runs the real game with a pinned clock and checks the daily sign-in calendar: which slots show
 * as signed, which one takes a tap, what the hint says and what is stored when a day is collected.
 * A test puts the player into a known state with Restart, then acts through the panel's SignIn,
 * its TapHandler or the button of a reward popup. Results are read from the player record,
 * PlayerPrefs, the slots and the recorded analytics events, all shared by the game under test.
 * Frames are run between a tap and its check so that popups can open and close.
 */
#include "economy/signin/UISigninPanel.h"

#include <filesystem>
#include <functional>

#include "app/character/CharacterFixture.h"
#include "data/GameManager.h"
#include "economy/signin/UIGetCoinPopupBox.h"
#include "economy/signin/UIGetItemPopupBox.h"
#include "platform/core/Clock.h"
#include "platform/core/Singleton.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/services/Analytics.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
using namespace std::chrono;

// The real game scene on a later run (the guide done), at 10:00 local time on 24 December.
class SigninPanelTest : public CharacterFixture {
protected:
    void SetUp() override {
        SetUpGame(ScreenWidth, ScreenHeight);  // resets the clock, so it is set after
        // With no offset, local time equals the UTC times given here, so the day changes at
        // exactly 00:00Z in the tests that cross midnight.
        Clock::SetLocalOffset(minutes(0));
        Clock::Set(*Clock::ParseIso8601("2026-12-24T10:00:00Z"));
        PlayerPrefs::DeleteAll();
        // Written after DeleteAll, which would remove it, and before StartGame, so that the
        // starting game finds it.
        PlayerPrefs::SetInt("NextRun", 1);
        StartGame();
        // Drops the events sent while the game started, so that a test counts only those it
        // causes.
        Analytics::TakeSent();
    }
    void TearDown() override {
        CharacterFixture::TearDown();
        // Cleared after the game is torn down, so that a value written on the way out does not
        // reach the next test.
        PlayerPrefs::DeleteAll();
        Clock::UseSystem();
    }

    // A run of the game on the given player state, as if the stored record held it.
    void Restart(int signDays, int signRound, const char* signDate) {
        Data().DataUser.SignDays = signDays;
        Data().DataUser.SignRound = signRound;
        Data().SaveUserData();
        // A null date leaves the stored one alone instead of clearing it, so a date from earlier
        // in the same test carries over into the next run.
        if (signDate) PlayerPrefs::SetString("SignDate", signDate);
        RestartGame();
        Frames(2);
    }
    static RecordingNativeSide& Native() { return *static_cast<RecordingNativeSide*>(NativeSide::Installed()); }
    // Looks the panel up afresh on every call, so a test can use it after a restart without
    // holding a reference from the run before. It is found while hidden too, which lets tests
    // reopen it with SetActive.
    static UISigninPanel& Panel() {
        for (const auto& root : World::Instance().roots())
            if (root->name == "Canvas") return *root->Find("GamePanel/SigninPanel")->GetComponent<UISigninPanel>();
        throw std::logic_error("no game screen canvas");
    }
    static std::vector<std::string> Statuses() {
        std::vector<std::string> shown;
        for (const auto& slot : Panel().SigninItemsContainer->childList())
            shown.push_back(slot->Find("Status")->GetComponent<Image>()->sprite->name);
        return shown;
    }
    // A slot counts as armed when its Status object carries a Button; each comparison adds 0 or 1.
    static int ArmedSlots() {
        int armed = 0;
        for (const auto& slot : Panel().SigninItemsContainer->childList())
            armed += slot->Find("Status")->GetComponent<Button>() != nullptr;
        return armed;
    }
    // Builds the fifteen sprite names a calendar should show. Expected(4, "be_signing") gives four
    // "has_signed", then "be_signing" at index 4, then ten "will_be_signed". For a full calendar
    // of 15 the second argument must be null, since index 15 lies past the end.
    static std::vector<std::string> Expected(int signed_, const char* today) {
        std::vector<std::string> shown(15, "will_be_signed");
        for (int i = 0; i < signed_; ++i) shown[static_cast<std::size_t>(i)] = "has_signed";
        if (today) shown[static_cast<std::size_t>(signed_)] = today;
        return shown;
    }
};

TEST_F(SigninPanelTest, ABrandNewPlayerHasTheFirstSlotArmed) {
    ASSERT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(Statuses(), Expected(0, "be_signing"));
    EXPECT_EQ(ArmedSlots(), 1);
}

TEST_F(SigninPanelTest, SignedTodayShowsTheDaySignedAndArmsTheNextOnTheNextCalendarDay) {
    Restart(4, 0, "2026-12-24");
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    // The panel stays closed by itself once today is signed, so it is opened by hand to read its
    // slots.
    Panel().gameObject()->SetActive(true);
    EXPECT_EQ(Statuses(), Expected(4, nullptr));
    EXPECT_EQ(ArmedSlots(), 0);

    // One second past midnight is enough: the calendar goes by the date, not by 24 hours since the
    // last sign-in. The player state in the next line is the same as before, so only the clock
    // makes the difference.
    Clock::Set(*Clock::ParseIso8601("2026-12-25T00:00:01Z"));
    Restart(4, 0, "2026-12-24");
    ASSERT_TRUE(Panel().gameObject()->activeSelf());
    EXPECT_EQ(Statuses(), Expected(4, "be_signing"));
}

// The hint under the calendar asks for today's gift while it waits; only once it is taken does it
// say to come back tomorrow.
TEST_F(SigninPanelTest, TheHintSaysComeBackTomorrowOnlyOnceTodaysGiftIsTaken) {
    const auto hint = [] { return Panel().HintText->text; };
    EXPECT_EQ(hint(), "Tap today's gift to open it!") << "day 1 waits";
    // Days are counted from zero here, so 0 signs day one and 14 signs the fifteenth and last.
    Panel().SignIn(0, "2026-12-24");
    EXPECT_EQ(hint(), "Come back tomorrow for the next gift!");
    Restart(1, 0, "2026-12-24");
    Panel().gameObject()->SetActive(true);
    EXPECT_EQ(hint(), "Come back tomorrow for the next gift!") << "signed today";
    Restart(14, 0, "2026-12-23");
    EXPECT_EQ(hint(), "Tap today's gift to open it!");
    Panel().SignIn(14, "2026-12-24");
    EXPECT_EQ(hint(), "You have collected every gift!");
}

TEST_F(SigninPanelTest, TheFifteenthDayCompletesTheCalendarWithoutAnEvent) {
    Restart(14, 0, "2026-12-23");
    EXPECT_TRUE(Panel().SignIn(14, "2026-12-24"));
    // Completing the calendar sets the day count back to zero and raises the round. The round is
    // what tells this player from a new one, who also has zero days signed.
    EXPECT_EQ(Data().DataUser.SignDays, 0);
    EXPECT_EQ(Data().DataUser.SignRound, 1);
    EXPECT_TRUE(Analytics::TakeSent().empty());

    Clock::Set(*Clock::ParseIso8601("2026-12-30T10:00:00Z"));
    Restart(0, 1, nullptr);
    EXPECT_FALSE(Panel().gameObject()->activeSelf());
    Panel().gameObject()->SetActive(true);
    // All fifteen slots show as signed although the stored day count is 0, because the round is 1.
    EXPECT_EQ(Statuses(), Expected(15, nullptr));
    EXPECT_EQ(ArmedSlots(), 0);
}

TEST_F(SigninPanelTest, HidingThePanelTakesTodaysButtonAndShowingArmsAFreshOne) {
    // The first slot was armed when the game started. Zero after hiding and one after showing
    // proves that arming belongs to showing the panel, not only to start-up.
    Panel().gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(ArmedSlots(), 0);
    Panel().gameObject()->SetActive(true);
    EXPECT_EQ(ArmedSlots(), 1);
}

TEST_F(SigninPanelTest, APropDayClosedByTheGameLeavesTheDayUnsigned) {
    Restart(2, 0, "2026-12-23");  // day three is a prop
    Panel().TapHandler(ItemsOf(Data().DataSignItems.SignItemList)[2], *Panel().SigninItemsContainer->GetChild(2)->Find("Status"));
    Frames(1);
    RestartGame();  // the game ends with the popup open
    Frames(1);
    // A tap only opens the popup. The day is signed when the popup is closed by its own button, so
    // ending the game first leaves both the count and the owned props as they were.
    EXPECT_EQ(Data().DataUser.SignDays, 2);
    EXPECT_TRUE(ItemsOf(Data().DataUser.OwnedPropList).empty());
}
TEST_F(SigninPanelTest, ACoinDayPaysOnceHoweverOftenCollectIsTapped) {
    const int before = Data().DataUser.GachaCoin;
    const SignItem day = ItemsOf(Data().DataSignItems.SignItemList)[0];
    Panel().TapHandler(day, *Panel().SigninItemsContainer->GetChild(0)->Find("Status"));
    Frames(1);
    auto* popup = Panel().gameObject()->Find("GetCoinPopupBox")->GetComponent<UIGetCoinPopupBox>();
    // Three taps with no frame between them, so the popup is still there for each. The coins must
    // rise by day.Value once, not three times.
    for (int tap = 0; tap < 3; ++tap) popup->OnGetCoinBtnClick();
    Frames(120);
    EXPECT_EQ(Data().DataUser.GachaCoin, before + day.Value);
    EXPECT_EQ(Data().DataUser.SignDays, 1);
    EXPECT_EQ(Analytics::TakeSent().size(), 1u);
}

// The day signed is the day its slot was tapped, whenever the player collects it.
TEST_F(SigninPanelTest, ADayTappedBeforeMidnightIsSignedOnThatDay) {
    const struct {
        const char* name;
        // Counted from zero, so one number serves as the days already signed for Restart and as
        // the index of the slot to tap.
        int day;  // day 1 pays coins, day 3 a prop
        std::function<void(UISigninPanel&)> collect;
    } cases[] = {
        {"coins", 0,
         [](UISigninPanel& panel) {
             panel.gameObject()->Find("GetCoinPopupBox")->GetComponent<UIGetCoinPopupBox>()->OnGetCoinBtnClick();
         }},
        {"prop", 2,
         [](UISigninPanel& panel) {
             panel.gameObject()->Find("GetItemPopupBox")->GetComponent<UIGetItemPopupBox>()->OnCloseBtnClick();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, as the case before left the clock on the 25th.
        Clock::Set(*Clock::ParseIso8601("2026-12-24T23:59:59Z"));
        Restart(c.day, 0, "2026-12-23");
        Panel().TapHandler(ItemsOf(Data().DataSignItems.SignItemList)[static_cast<std::size_t>(c.day)],
                           *Panel().SigninItemsContainer->GetChild(c.day)->Find("Status"));
        Frames(1);
        // Six seconds pass with the popup open, and the date changes under it.
        Clock::Set(*Clock::ParseIso8601("2026-12-25T00:00:05Z"));
        c.collect(Panel());
        Frames(120);
        EXPECT_EQ(Data().DataUser.SignDays, c.day + 1);
        EXPECT_EQ(PlayerPrefs::GetString("SignDate"), "2026-12-24");
        EXPECT_FALSE(Singleton<GameManager>::Instance()->HasSigned()) << "the 25th can still be signed";
    }
}

TEST_F(SigninPanelTest, ACollectedDayThatCannotBeSavedChangesNothingAndSaysSo) {
    // A folder where the record goes: every write of it fails.
    std::filesystem::remove(Data().UserDataPath);
    // The record file had to go first, since a folder cannot be made where a file stands. The
    // inner folder keeps the outer one from being empty, so a plain remove cannot clear it away
    // either.
    std::filesystem::create_directories(Data().UserDataPath + "/in-the-way");
    const int before = Data().DataUser.GachaCoin;
    Native().TakeToasts();
    ExpectErrorLogged("not paid: nothing saved (signin)");
    Panel().TapHandler(ItemsOf(Data().DataSignItems.SignItemList)[0], *Panel().SigninItemsContainer->GetChild(0)->Find("Status"));
    Frames(1);
    GameObject* popup = Panel().gameObject()->Find("GetCoinPopupBox");
    ASSERT_NE(popup, nullptr);
    popup->GetComponent<UIGetCoinPopupBox>()->OnGetCoinBtnClick();
    Frames(120);
    // Day count, coins, sign date and event stand or fall together: a failed save may leave none
    // of them changed.
    EXPECT_EQ(Data().DataUser.SignDays, 0);
    EXPECT_EQ(Data().DataUser.GachaCoin, before) << "the screen shows what is stored";
    EXPECT_FALSE(PlayerPrefs::HasKey("SignDate"));
    EXPECT_TRUE(Analytics::TakeSent().empty());
    EXPECT_EQ(Native().TakeToasts(), (std::vector<std::string>{"fail to save data"}));
    EXPECT_EQ(Panel().gameObject()->Find("GetCoinPopupBox"), nullptr) << "the popup closes unpaid";
    EXPECT_EQ(Statuses()[0], "be_signing");
    EXPECT_EQ(ArmedSlots(), 1) << "today's slot takes a tap again";
    std::filesystem::remove_all(Data().UserDataPath);
}
}  // namespace
