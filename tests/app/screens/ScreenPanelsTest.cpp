// The share panel's rating rhythm, the rating box's stars and OK, and the guide's arrows and end,
// on the real Main scene.
#include <gtest/gtest.h>

#include "NativeSettings.h"
#include "app/menus/MenuFixture.h"
#include "data/AudioManager.h"
#include "data/GameManager.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/ControlLook.h"
#include "screens/help/UIHelpInfo.h"
#include "screens/rating/UIStarBox.h"
#include "screens/settings/UISetting.h"
#include "screens/share/UIShare.h"

namespace {

// The accessors below look their panel up at every call instead of keeping it, so a test may call
// RestartGame between two uses.
class ScreenPanelsTest : public MenuFixture {
protected:
    // The path is relative to GamePanel. Hidden panels are found as well: the tests ask for one to
    // show it, and again after it closes to read activeSelf.
    static GameObject& Panel(const char* path) { return *Screen().gameObject()->Find(std::string("GamePanel/") + path); }
    static UIShare& Share() { return *Panel("SharePanel").GetComponent<UIShare>(); }
    static UIStarBox& Stars() { return *Panel("CommentPanel").GetComponent<UIStarBox>(); }
    static GameObject& Rating() { return Panel("CommentPanel"); }
    static UIHelpInfo& Guide() { return *Panel("GuidePanel").Find("BacBox/Window/Strip")->GetComponent<UIHelpInfo>(); }
    // The cast is unchecked, so it holds only while the fixture's installed native side is the
    // recording one.
    static RecordingNativeSide& Native() { return *static_cast<RecordingNativeSide*>(NativeSide::Installed()); }

    // Asking uses up the recorded calls, so a test asks once per action and drops earlier calls
    // first.
    static bool OpenedTheStore() {
        for (const auto& call : Native().TakeCalls())
            if (call.method == "openGooglePlay") return true;
        return false;
    }

    // Shows the share panel and closes it; true when the rating box came up.
    static bool CloseShare() {
        Panel("SharePanel").SetActive(true);
        Frames(1);
        Share().OnCancelBtnClick();
        // Read before the next line hides the box, so each close starts with the box down and an
        // old showing can't pass for a new one.
        const bool rated = Rating().activeSelf();
        Rating().SetActive(false);
        return rated;
    }
};

// The first close counts towards the six as well: over twelve closes the box comes on the 1st, 6th
// and 12th, not on the 7th. The counter goes back to 0 on each sixth close, which is why it reads
// 0 after the twelfth.
TEST_F(ScreenPanelsTest, TheRatingBoxComesOnTheFirstCloseEverThenEverySixth) {
    std::vector<bool> shown;
    for (int close = 1; close <= 12; ++close) shown.push_back(CloseShare());
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false, true, false, false, false, false, false, true}));
    // The mark that the first close ever has happened. With it set, only the counter decides, so
    // the closes after the restarts below don't bring the box up as a first close would.
    EXPECT_EQ(PlayerPrefs::GetInt("NextScreenshot"), 1);
    EXPECT_FALSE(Panel("SharePanel").activeSelf());

    // The count survives a restart; one that is not ours starts again.
    RestartGame();
    EXPECT_EQ(PlayerPrefs::GetInt(UIShare::CounterKey), 0);
    // Four stored closes make the next one the fifth, without the box, and the one after it the
    // sixth, with it.
    PlayerPrefs::SetInt(UIShare::CounterKey, 4);
    RestartGame();
    EXPECT_FALSE(CloseShare());
    EXPECT_TRUE(CloseShare()) << "the sixth close after four stored";
    // A stored count outside the rhythm is taken as 0 at the restart, so the close below leaves 1
    // and not 100.
    PlayerPrefs::SetInt(UIShare::CounterKey, 99);
    RestartGame();
    CloseShare();
    EXPECT_EQ(PlayerPrefs::GetInt(UIShare::CounterKey), 1);
}

// Stars are numbered from 0 here, so star 2 is a rating of three and stays in the game, while star
// 3 is a rating of four and opens the store. The cases share one panel: the last one, star 0 after
// star 4, would fail if a choice or a store visit carried over to the next showing.
TEST_F(ScreenPanelsTest, StarsEnableOkAndOnlyMoreThanThreeOpenTheStore) {
    struct Case {
        int star;
        bool store;
    };
    for (const Case& test : {Case{2, false}, Case{3, true}, Case{4, true}, Case{0, false}}) {
        Rating().SetActive(true);
        Frames(1);
        // From the second case on, a star was chosen in the showing before. Hiding the box has to
        // drop that choice, or OK would already be enabled here.
        EXPECT_FALSE(Stars().OKCommentBtn->interactable()) << "no star chosen in this showing";
        EXPECT_EQ(Stars().OKCommentBtn->targetGraphic->color.a, ControlLook::FadedAlpha) << "and it looks it";
        EXPECT_EQ(Stars().OKCommentBtn->gameObject()->GetComponentInChildren<Text>()->color.a, ControlLook::FadedAlpha);
        Stars().DisplayStar(test.star);
        EXPECT_TRUE(Stars().OKCommentBtn->interactable());
        EXPECT_EQ(Stars().OKCommentBtn->targetGraphic->color.a, 255);
        EXPECT_EQ(Stars().OKCommentBtn->gameObject()->GetComponentInChildren<Text>()->color.a, 255);
        // Every star up to and including the chosen one lights: for star 3 those are 0 to 3, and
        // star 4 stays plain.
        for (int k = 0; k < static_cast<int>(Stars().StarBtns.size()); ++k)
            EXPECT_EQ(Stars().StarBtns[k]->targetGraphic->sprite,
                      k <= test.star ? Stars().HighlightSprite : Stars().NormalSprite);
        // Drops the calls recorded so far, so that a store call found below can only come from
        // this OK.
        Native().TakeCalls();
        Stars().OnOKCommentBtnClick();
        EXPECT_EQ(OpenedTheStore(), test.store) << test.star + 1 << " stars";
        EXPECT_FALSE(Rating().activeSelf());
        EXPECT_EQ(Stars().StarBtns.front()->targetGraphic->sprite, Stars().NormalSprite) << "hidden: all stars plain";
    }
    Rating().SetActive(true);
    Frames(1);
    // This button goes to the store with no star chosen, unlike OK, which waits for one.
    Stars().OnLeaveCommentBtnClick();
    EXPECT_TRUE(OpenedTheStore());
    EXPECT_FALSE(Rating().activeSelf());
}

// The argument is the way the strip moves, not the page number: -1 slides it left to the next
// page, 1 slides it right to the one before. Each page is `offset` wide, so page 3 lies at start -
// 3 * offset.
TEST_F(ScreenPanelsTest, GuideArrowsStopAtBothEndsAndWaitForTheMove) {
    Panel("GuidePanel").SetActive(true);
    Frames(1);
    UIHelpInfo& guide = Guide();
    auto* strip = guide.GetComponent<RectTransform>();
    const float start = strip->anchoredPosition.x;
    EXPECT_FALSE(guide.LeftArrowBtn->interactable()) << "disabled on the first page";
    EXPECT_TRUE(guide.RightArrowBtn->interactable());
    ASSERT_EQ(guide.PageDots.size(), 5u);
    EXPECT_EQ(guide.PageDots.front()->color, guide.ShownDotColor);
    EXPECT_NE(guide.ShownDotColor, guide.DotColor);
    guide.OnDirArrowBtnClick(1);
    EXPECT_FALSE(guide.IsMoving()) << "no page before the first";
    for (int page = 1; page <= 4; ++page) {
        guide.OnDirArrowBtnClick(-1);
        EXPECT_FALSE(guide.LeftArrowBtn->interactable());
        EXPECT_FALSE(guide.RightArrowBtn->interactable());
        // Were this second click accepted, the strip would end a page further and the position
        // check below would fail.
        guide.OnDirArrowBtnClick(-1);  // refused while moving
        ASSERT_TRUE(FramesUntil([&] { return !guide.IsMoving(); }));
        // Compared with the start and not with the last position, so a small error left by each
        // move would add up and show by the fourth page.
        EXPECT_FLOAT_EQ(strip->anchoredPosition.x, start - page * guide.offset) << "exactly on the page";
        EXPECT_TRUE(guide.LeftArrowBtn->interactable());
        EXPECT_EQ(guide.RightArrowBtn->interactable(), page < 4) << "disabled on the last page";
        EXPECT_EQ(guide.Page(), page);
        for (int dot = 0; dot < 5; ++dot)
            EXPECT_EQ(guide.PageDots.at(dot)->color, dot == page ? guide.ShownDotColor : guide.DotColor) << dot;
    }
    // Factor counts the pages still ahead: 4 on the first page, 0 on the last, and 1 after the
    // step back below.
    EXPECT_EQ(guide.Factor(), 0);
    guide.OnDirArrowBtnClick(-1);
    EXPECT_FALSE(guide.IsMoving()) << "no page after the last";
    guide.OnDirArrowBtnClick(1);
    ASSERT_TRUE(FramesUntil([&] { return !guide.IsMoving(); }));
    EXPECT_EQ(guide.Factor(), 1);
}

TEST_F(ScreenPanelsTest, EndingTheGuideOpensTheSignInOnlyOnTheFirstRun) {
    ASSERT_TRUE(Singleton<GameManager>::Instance()->IsFirstRun());
    Panel("GuidePanel").SetActive(true);
    Frames(1);
    // No frame runs between this click and the end, so the guide closes with its move unfinished
    // and both arrows disabled. Ending must restore the first page and its arrows, or the next
    // showing would open stuck.
    Guide().OnDirArrowBtnClick(-1);  // ended mid-move: the arrows come back
    Guide().OnEndGuideBtnClick();
    EXPECT_FALSE(Panel("GuidePanel").activeSelf());
    EXPECT_TRUE(Panel("SigninPanel").activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("NextRun"), 1);
    EXPECT_EQ(Guide().Factor(), 4);
    EXPECT_TRUE(Guide().RightArrowBtn->interactable());
    EXPECT_FALSE(Guide().LeftArrowBtn->interactable()) << "back on the first page";

    // Hidden by hand, so that the last check tells whether the second end opened it again. NextRun
    // is 1 by now, and the guide just closes.
    Panel("SigninPanel").SetActive(false);
    Panel("GuidePanel").SetActive(true);  // the help button, later
    Frames(1);
    Guide().OnEndGuideBtnClick();
    EXPECT_FALSE(Panel("GuidePanel").activeSelf());
    EXPECT_FALSE(Panel("SigninPanel").activeSelf());
}
TEST_F(ScreenPanelsTest, SettingsSwitchTheSoundEffectsAndOpenTheConfiguredPages) {
    GameObject& panel = Panel("SettingPanel");
    panel.SetActive(true);
    Frames(1);
    auto& setting = *panel.GetComponent<UISetting>();
    EXPECT_EQ(setting.VersionText->text, "v" + Application::version());
    AudioManager& audio = *AudioManager::Instance;
    // Only the toggle is touched; the audio manager has to follow through the toggle's own change
    // handling. Switching off and on again leaves the effects enabled.
    setting.EffectToggle->SetIsOn(false);
    EXPECT_FALSE(audio.EffectEnabled);
    setting.EffectToggle->SetIsOn(true);
    EXPECT_TRUE(audio.EffectEnabled);

    Native().TakeCalls();
    setting.OnFbBtnClick();
    setting.OnTwitterBtnClick();
    setting.OnPrivacyPolicyBtnClick();
    using Call = RecordingNativeSide::Call;
    // The whole list is compared, so the order, the arguments and the absence of other calls all
    // count. The two group pages pass the app link before the web link; the privacy page has one
    // address only.
    EXPECT_EQ(Native().TakeCalls(),
              (std::vector<Call>{{"openThirdApp", {NativeSettings::GroupAppLink, NativeSettings::GroupWebLink}, {}},
                                 {"openThirdApp", {NativeSettings::TwitterAppLink, NativeSettings::TwitterWebLink}, {}},
                                 {"OpenUri", {NativeSettings::PrivacyLink}, {}}}));

    setting.OnCloseBtnClick();
    // The panel gets thirty frames to close; the test does not ask for it to be inactive at once.
    Frames(30);
    EXPECT_FALSE(panel.activeSelf());
}
}  // namespace
