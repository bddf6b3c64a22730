/*
 * Plays the menu area of the running scene by switching toggles and clicking the arrow, then reads
 * back which tabs are on, which sprite the arrow shows and where each slide came to rest. Each
 * test starts from the scene the fixture builds, with the start-up panels taken out; the
 * start-panel tests build the scene a second time with panels of their own, and the tall-screen
 * tests change the height before it is built. Slides are read through Heading, which runs frames
 * first, so the order of the checks matters: reading one slide also moves the others on.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "data/GameManager.h"
#include "menus/PopupBox.h"
#include "platform/animation/Tween.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
class MenuStateTest : public MenuFixture {
protected:
    static UIArrow& Arrow() { return *UIArrow::Instance; }
    static void ClickArrow() { Click(*Arrow().gameObject()); }
    static Toggle& Collect() { return *First().gameObject()->Find("Collect")->GetComponent<Toggle>(); }
    static GameObject& CollectionMenu() { return *Screen().Menus->Find("CollectionMenu"); }
    // Where a slide is heading: 1 forward, -1 backward, 0 resting at its progress.
    static float Heading(const Ref<Tween>& tween) {
        // Thirty frames let a slide run to its end, so its progress can be compared with exactly 1
        // or 0 rather than a value in between. The whole scene moves on with it.
        Frames(30);
        return tween->progress();
    }
    static int OnCount(const std::vector<Ref<Toggle>>& toggles) {
        int on = 0;
        for (const auto& toggle : toggles) on += toggle->isOn() ? 1 : 0;
        return on;
    }
};

TEST_F(MenuStateTest, TheScreenStartsFoldedIn) {
    EXPECT_TRUE(Arrow().IsUp);
    EXPECT_FALSE(Screen().SecThirdMenuIsExpanding);
    EXPECT_EQ(OnCount(First().Toggles), 0);
    EXPECT_EQ(Screen().BodyList.size(), 1u);
    EXPECT_FALSE(Screen().IsNotchFitted()) << "a 9:16 screen has no notch to clear";
}

TEST_F(MenuStateTest, UnfoldingAlwaysOpensTheFirstTabsWhateverWasOpenBefore) {
    ClickArrow();
    EXPECT_TRUE(First().Toggles[0]->isOn());
    EXPECT_TRUE(Second().Toggles[0]->isOn());
    EXPECT_FALSE(Arrow().IsUp);
    EXPECT_EQ(Arrow().GetComponent<Image>()->sprite, Arrow().ArrowDown);
    EXPECT_EQ(Heading(Screen().ThirMenuTween), 1);
    EXPECT_EQ(Heading(Screen().LeftDownBtnsTween), 1);

    // This opens first-level tab 2 and second-level tab 3, so that folding in has something other
    // than the first tabs to forget.
    Open("23");
    ClickArrow();
    EXPECT_TRUE(Arrow().IsUp);
    EXPECT_EQ(OnCount(First().Toggles), 0);
    EXPECT_EQ(OnCount(Second().Toggles), 0);
    EXPECT_EQ(Heading(Screen().SecMenuTween), 0);
    EXPECT_EQ(Arrow().GetComponent<Button>()->spriteState.pressedSprite, Arrow().ArrowUpPressed);

    ClickArrow();
    // Tabs 2 and 3 were the last ones opened, so the zeros show that unfolding goes to the first
    // tabs and does not return to the earlier place.
    EXPECT_EQ(Screen().FirIndex, 0);
    EXPECT_EQ(Screen().SecIndex, 0);
}

TEST_F(MenuStateTest, TheCollectionToggle) {
    ClickArrow();
    // The unfolding slides finish first, so the third menu stands at 1 and a later reading of 0
    // means it really slid back.
    Frames(30);
    Tap(Collect());
    ASSERT_TRUE(Collect().isOn());
    EXPECT_TRUE(CollectionMenu().activeSelf());
    EXPECT_FALSE(Screen().SecThirdMenuIsExpanding);
    EXPECT_EQ(OnCount(First().Toggles), 0);
    EXPECT_EQ(OnCount(Second().Toggles), 0);
    EXPECT_EQ(Heading(Screen().CollectionMenuTween), 1);
    EXPECT_EQ(Heading(Screen().ThirMenuTween), 0);
    EXPECT_EQ(Heading(Screen().LeftDownBtnsTween), 1) << "the lower buttons stay aside";

    // Switching it off changes nothing; a first-level tab slides the collection out.
    Collect().SetIsOnWithoutNotify(false);
    // The toggle was switched without telling its listeners, so the handler is called by hand with
    // false. The collection must still rest at 1 afterwards.
    Screen().OnCollectBtnClick(false);
    EXPECT_EQ(Heading(Screen().CollectionMenuTween), 1);
    Tap(*First().Toggles[3]);
    EXPECT_FALSE(Collect().isOn());
    EXPECT_TRUE(Screen().SecThirdMenuIsExpanding);
    EXPECT_EQ(Heading(Screen().CollectionMenuTween), 0);
    EXPECT_EQ(Heading(Screen().ThirMenuTween), 1);
}

TEST_F(MenuStateTest, TheCollectionFromFoldedInUnfoldsOnlyTheLowerButtons) {
    Tap(Collect());
    EXPECT_FALSE(Arrow().IsUp);
    EXPECT_EQ(Arrow().GetComponent<Image>()->sprite, Arrow().ArrowDown);
    EXPECT_EQ(Heading(Screen().RightDownBtnsTween), 1);
    // The second-level menu stays at 0 here, unlike after a click on the arrow, although the arrow
    // already counts as down.
    EXPECT_EQ(Heading(Screen().SecMenuTween), 0);
    // Folding in closes the collection.
    ClickArrow();
    EXPECT_FALSE(Collect().isOn());
    EXPECT_EQ(Heading(Screen().CollectionMenuTween), 0);
}

TEST_F(MenuStateTest, StretchingTakesOnlyItsTwoWords) {
    Screen().SecThirdStretch("extend", false);
    EXPECT_TRUE(Screen().SecThirdMenuIsExpanding);
    // The word is matched with its case: "Shrink" is ignored and the menus stay expanded, while
    // "shrink" below folds them. With false as the second argument the lower buttons have not
    // moved either.
    Screen().SecThirdStretch("Shrink", false);
    EXPECT_TRUE(Screen().SecThirdMenuIsExpanding);
    EXPECT_EQ(Heading(Screen().LeftDownBtnsTween), 0);
    Screen().SecThirdStretch("shrink", true);
    EXPECT_FALSE(Screen().SecThirdMenuIsExpanding);
}

TEST_F(MenuStateTest, ClearingTheFirstBodyPutsItsReplacementLastInTheSamePlace) {
    GameObject* first = &Body();
    const float firstScale = first->transform.localScale.x;
    // The position 1.5 and the sorting order 3 are picked to differ from a new body's, so a
    // replacement that copied nothing would fail the checks below.
    first->transform.localPosition = {1.5f, 0.25f, 0};
    first->GetComponent<SortingGroup>()->sortingOrder = 3;
    GameObject* second = Prefab::Instantiate(BodyTemplatePath, BodyController::Instance->gameObject());
    // The second body is added to the list by hand and the first stays the current one, so the
    // reset acts on the first.
    Screen().BodyList.emplace_back(second);
    Frames(1);
    // A dress is put on the first body, so that finding none on its replacement proves the outfit
    // went back to the initial one.
    Open("23");
    Tap(ItemToggle(0));
    Screen().ResetBody();
    // The old body is given frames to leave the scene; the child count at the end expects two
    // bodies, not three.
    Frames(2);
    ASSERT_EQ(Screen().BodyList.size(), 2u);
    // The first body leaves index 0, so the second moves up from 1 to 0 and the replacement is
    // appended at 1.
    EXPECT_EQ(Screen().BodyList[0].Get(), second);
    GameObject* fresh = Screen().BodyList[1].Get();
    EXPECT_EQ(&Body(), fresh);
    EXPECT_EQ(fresh->transform.localPosition.x, 1.5f);
    EXPECT_EQ(fresh->transform.localScale.x, firstScale) << "as large as the body it replaces";
    EXPECT_EQ(fresh->GetComponent<SortingGroup>()->sortingOrder, 3);
    EXPECT_EQ(Outfit().Dress, nullptr) << "the new body wears the initial outfit";
    EXPECT_EQ(BodyController::Instance->gameObject()->childCount(), 2);
}

TEST_F(MenuStateTest, ATriggerButtonComesBackASecondAfterItsPopupShows) {
    GameObject* trigger = GameObject::Create("Trigger", Screen().gameObject());
    trigger->AddComponent<RectTransform>();
    auto* button = trigger->AddComponent<Button>();
    GameObject* popup = GameObject::Create("Popup", Screen().gameObject());
    // The popup is hidden while its component is added and given the button, so showing it is the
    // moment at which the button is already known and gets blocked.
    popup->SetActive(false);
    popup->AddComponent<PopupBox>()->TriggerBtn = button;
    popup->SetActive(true);
    EXPECT_FALSE(button->interactable());
    Frames(10);
    popup->SetActive(false);
    // The popup is hidden after 10 frames and the button checked after 10 + 55 = 65, so the wait
    // has to go on without the popup being active.
    Frames(55);
    EXPECT_TRUE(button->interactable()) << "even when the popup closed sooner";
}

class StartPanelsTest : public MenuFixture {
protected:
    // A new run of the game screen with a guide and a sign-in panel, both hidden.
    void RestartWithPanels() {
        // The fixture clears both panels before it calls this function, so the new ones are set
        // after that and before the first frame. Clearing the world destroys the panels of an
        // earlier run, which is why both pointers are set anew each time.
        RestartGame([this] {
            guide = GameObject::Create("GuidePanel", Screen().gameObject());
            sign = GameObject::Create("SignPanel", Screen().gameObject());
            guide->SetActive(false);
            sign->SetActive(false);
            Screen().GuidePanel = guide;
            Screen().SignPanel = sign;
        });
    }
    GameObject* guide = nullptr;
    GameObject* sign = nullptr;
};

TEST_F(StartPanelsTest, TheFirstRunShowsTheGuideAndNeverTheSignIn) {
    // SetUp has already run the screen once, so the mark of an earlier run is removed to make this
    // one count as the first.
    PlayerPrefs::DeleteKey("NextRun");
    RestartWithPanels();
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
}

TEST_F(StartPanelsTest, ALaterRunShowsTheCalendarUnlessSignedToday) {
    PlayerPrefs::SetInt("NextRun", 1);
    PlayerPrefs::DeleteKey("SignDate");
    RestartWithPanels();
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_TRUE(sign->activeSelf());

    // Having signed takes both the saved day count and today's date, written in the format
    // GameManager gives it; they are stored before the restart so that the new run finds them.
    Data().DataUser.SignDays = 1;
    Data().SaveUserData();
    PlayerPrefs::SetString("SignDate", GameManager::FormatSignDate(Clock::LocalNow()));
    RestartWithPanels();
    EXPECT_FALSE(sign->activeSelf());
}

class TallScreenTest : public MenuFixture {
protected:
    // The constructor runs before SetUp, which passes the height on when it builds the game.
    TallScreenTest() { height = 2520; }  // 9:21
};

TEST_F(TallScreenTest, ANotchedScreenMovesTheMenusClear) {
    EXPECT_TRUE(Screen().IsNotchFitted());
    auto* firMenu = First().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(firMenu->sizeDelta.y, 190 + UIController::NotchMargin);
    EXPECT_FLOAT_EQ(Screen().Menus->GetComponent<RectTransform>()->anchoredPosition.y, UIController::NotchMargin);
    // A second call must leave the height at 190 plus one margin, not two.
    Screen().FitNotchScreen();
    EXPECT_FLOAT_EQ(firMenu->sizeDelta.y, 190 + UIController::NotchMargin) << "only once";
}

// A window or page resized across 9:19.5 moves the menus back and clear again.
TEST_F(TallScreenTest, TheNotchFitFollowsAResizedScreen) {
    auto* firMenu = First().GetComponent<RectTransform>();
    auto* menus = Screen().Menus->GetComponent<RectTransform>();
    // At a width of 1080 the limit of 9:19.5 lies at 1080 / 9 * 19.5 = 2340. The heights fall on
    // alternate sides of it, starting from a fitted 2520, so each step crosses it and a margin
    // left behind or added twice would show in the sizes.
    for (const auto& [screenHeight, fitted] : {std::pair{1920, false}, {2400, true}, {1440, false}, {2520, true}}) {
        Graphics::SetScreenArea(0, 0, 1080, screenHeight);
        Frames(1);
        EXPECT_EQ(Screen().IsNotchFitted(), fitted) << screenHeight;
        EXPECT_FLOAT_EQ(firMenu->sizeDelta.y, 190 + (fitted ? UIController::NotchMargin : 0)) << screenHeight;
        EXPECT_FLOAT_EQ(menus->anchoredPosition.y, fitted ? UIController::NotchMargin : 0) << screenHeight;
    }
}
}
