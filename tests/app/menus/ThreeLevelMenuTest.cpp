/*
 * Drives the three menu levels by taps and checks the recorded choices, the body's outfit and, in
 * places, the drawn pixels. A category code names a first-level tab and a second-level one, so
 * "06" is tab 0 and then tab 6, and third-level items are tapped by position. Owned prizes take
 * the first positions and shift the offered props behind them. Tests change the player's data or
 * the catalogue before opening a category, because the list is filled from them then. Those that
 * measure positions or colours let the panels slide and render first.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "character/drag/IDecorationSpawner.h"
#include "data/IdentityTag.h"
#include "data/Streategy.h"
#include "platform/core/Prefab.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {
class ThreeLevelMenuTest : public MenuFixture {
protected:
    // Reads the tag on the item's toggle, so it does not work for decorations, whose items have a
    // button instead.
    static std::string IdOf(int position) { return ItemToggle(position).GetComponent<IdentityTag>()->IdentityInfo.Id; }
    // An empty string means the slot shows no sprite. The slot is a path below the body, such as
    // "Faces/Glasses", and has to exist.
    static std::string Worn(const std::string& slot) {
        const auto& sprite = Body().Find(slot)->GetComponent<SpriteRenderer>()->sprite;
        return sprite ? sprite->name : "";
    }
    // Gives the player the category's first gacha prop as a prize.
    static std::string GrantPrize(const std::string& code) {
        const ModelArray all = Streategy::SelectAllPropArray(code).value();
        for (const auto& prop : all)
            if (prop->UnlockType == EUnlockType::Gacha) {
                // Ownership is entered in the player's data alone, so call this before the
                // category is opened.
                EnsureList(Data().DataUser.OwnedPropList).emplace_back(*prop->Id, EUnlockType::Gacha);
                return *prop->Id;
            }
        // Throws because GoogleTest's fatal assertions can only be used in functions that return
        // nothing, and this one returns an id.
        throw std::runtime_error("no prize in " + code);
    }
};

TEST_F(ThreeLevelMenuTest, FirstLevelFillsTheSecondWithItsCategoriesAndOpensTheFirst) {
    Tap(*First().Toggles[1]);
    EXPECT_EQ(Screen().FirIndex, 1);
    EXPECT_EQ(Screen().SecIndex, 0);
    EXPECT_TRUE(Screen().SecThirdMenuIsExpanding);
    const auto& tabs = Second().Toggles;
    // Hair uses tabs 0 to 2, so tab 2 is the last one showing and tab 3 must be hidden.
    EXPECT_TRUE(tabs[2]->gameObject()->activeSelf());
    EXPECT_FALSE(tabs[3]->gameObject()->activeSelf()) << "hair has three categories";
    EXPECT_EQ(tabs[1]->gameObject()->Find("Background")->GetComponent<Image>()->sprite->name, "tab_hairlong");
    EXPECT_EQ(tabs[1]->gameObject()->Find("Background/Checkmark")->GetComponent<Image>()->sprite->name, "tab_hairlong_on");
    EXPECT_TRUE(tabs[0]->isOn());

    // The items are counted after two frames, which gives the third level time to fill.
    Frames(2);
    EXPECT_EQ(ItemCount(), static_cast<int>(Streategy::SelectPropArray("10")->size()));
    // Stops here when the array is empty, since front() on an empty one is undefined.
    ASSERT_FALSE(Second().propArray.empty());
    EXPECT_EQ(Second().propArray.front()->Id, "100001");
}

TEST_F(ThreeLevelMenuTest, CategoriesThatKeepOneItemChosenIgnoreATapOnIt) {
    struct Case {
        const char* code;
        bool keeps;
    };
    for (const Case& c : {Case{"00", true}, Case{"01", true}, Case{"02", true}, Case{"03", true}, Case{"10", true},
                          Case{"45", true}, Case{"06", false}, Case{"11", false}, Case{"20", false}, Case{"35", false}}) {
        SCOPED_TRACE(c.code);
        Open(c.code);
        // Item 1 must start unchosen in the categories that allow dropping, or this tap would take
        // it off and the record asked for next would be missing.
        Tap(ItemToggle(1));
        int recorded = -1;
        ASSERT_TRUE(Records().TryGetRecord(c.code, recorded));
        EXPECT_EQ(recorded, 1);
        Tap(ItemToggle(1));
        EXPECT_EQ(ItemToggle(1).isOn(), c.keeps);
        // Dropping an item erases its record altogether, so for "06" the lookup itself fails,
        // while for "00" it still succeeds.
        EXPECT_EQ(Records().TryGetRecord(c.code, recorded), c.keeps);
    }
}

TEST_F(ThreeLevelMenuTest, DroppingAnItemTakesThePropOffAndTappingAgainPutsItBack) {
    Open("06");
    Tap(ItemToggle(0));
    const std::string glasses = IdOf(0);
    ASSERT_FALSE(Worn("Faces/Glasses").empty());
    // The prop just put on is the last unit of the outfit's list.
    ASSERT_EQ(Outfit().UnitList->back()->Id, glasses);

    Tap(ItemToggle(0));
    EXPECT_EQ(Worn("Faces/Glasses"), "");
    // The prop has to leave the outfit's data as well as the picture, or a body dressed again from
    // that data would get the glasses back.
    for (const auto& unit : *Outfit().UnitList) EXPECT_NE(unit->Category, "Faces/Glasses");

    Tap(ItemToggle(0));
    EXPECT_FALSE(Worn("Faces/Glasses").empty());
    int recorded = -1;
    EXPECT_TRUE(Records().TryGetRecord("06", recorded));
    EXPECT_EQ(recorded, 0);
}

TEST_F(ThreeLevelMenuTest, ChoosingAnotherItemSwapsTheProp) {
    Open("20");
    Tap(ItemToggle(0));
    Tap(ItemToggle(1));
    EXPECT_FALSE(ItemToggle(0).isOn());
    EXPECT_EQ(Outfit().Upper->Id, IdOf(1));
    EXPECT_EQ(Screen().PropIdentity->Id, IdOf(1));
    // With no prize owned the index equals the position; the next test shows how they part once
    // there is one.
    EXPECT_EQ(Screen().PropIdentity->Index, 1);
}

TEST_F(ThreeLevelMenuTest, PrizesComeFirstAndTheRecordedPositionCountsThem) {
    const std::string prize = GrantPrize("20");
    Open("20");
    const int offered = static_cast<int>(Streategy::SelectPropArray("20")->size());
    ASSERT_EQ(ItemCount(), offered + 1);
    EXPECT_EQ(IdOf(0), prize);
    // The index counts within its own group: the prize has 0 and so has the first offered prop
    // after it. The index alone therefore cannot say where an item stands in the menu.
    EXPECT_EQ(ItemToggle(0).GetComponent<IdentityTag>()->IdentityInfo.Index, 0);
    EXPECT_EQ(ItemToggle(1).GetComponent<IdentityTag>()->IdentityInfo.Index, 0) << "offered props count from 0 again";

    // Position 2 is the second offered prop, whose own index is 1. Had the record kept the index,
    // reopening the category would mark the item at position 1.
    Tap(ItemToggle(2));
    const std::string chosen = IdOf(2);
    Open("21");
    // The body is not touched when the menu marks the recorded item again.
    Outfit().Upper = nullptr;
    // Reopening marks the recorded item and makes it the chosen one, yet the upper cleared above
    // stays cleared: marking from the record must not dress the body as a tap does.
    Open("20");
    EXPECT_TRUE(ItemToggle(2).isOn());
    EXPECT_EQ(Screen().PropIdentity->Id, chosen);
    EXPECT_EQ(Outfit().Upper, nullptr);
    EXPECT_FALSE(Third().IsSimulative);
}

TEST_F(ThreeLevelMenuTest, CoinPropsShowTheirPriceUntilBoughtAndFreeOnesNever) {
    Open("20");
    const auto offered = *Streategy::SelectPropArray("20");
    const int prizes = ItemCount() - static_cast<int>(offered.size());
    int coinAt = -1;
    for (int i = 0; i < static_cast<int>(offered.size()); ++i) {
        GameObject* mask = Item(prizes + i).Find("LockedMask");
        const bool coin = offered[i]->UnlockType == EUnlockType::Coin;
        EXPECT_EQ(mask->activeSelf(), coin) << *offered[i]->Id;
        // Remembers the first coin prop, to be bought further down.
        if (coin && coinAt < 0) coinAt = i;
        if (coin) {
            EXPECT_EQ(mask->Find("ValueText")->GetComponent<Text>()->text, std::to_string(offered[i]->UnlockValue));
        }
    }
    // Without a coin prop the index would be -1 and the lookups below would reach outside the
    // list.
    ASSERT_GE(coinAt, 0);
    // Bought by its name: the unlock list holds ids or names.
    EnsureList(Data().DataUnlocked.UnlockedVideoItemList).push_back(*offered[coinAt]->Name);
    // Goes to another category and back so that the items are filled again with the purchase
    // known.
    Open("21");
    Open("20");
    // A bought prop keeps its place among the offered ones and does not move up to the prizes, so
    // the position is still prizes + coinAt.
    EXPECT_FALSE(Item(prizes + coinAt).Find("LockedMask")->activeSelf());
}

TEST_F(ThreeLevelMenuTest, ANewPrizeShowsARedDotUntilChosen) {
    const std::string prize = GrantPrize("06");
    // The stored key "late_" plus the prop's id marks the prize as new, and is set before the
    // category opens.
    PlayerPrefs::SetInt("late_" + prize, 1);
    Open("06");
    ASSERT_NE(Item(0).Find("RedDot"), nullptr);
    EXPECT_EQ(Item(1).Find("RedDot"), nullptr);
    Tap(ItemToggle(0));
    Frames(1);
    EXPECT_EQ(Item(0).Find("RedDot"), nullptr);
    // The key must go along with the dot, or the prize would count as new again at the next
    // opening.
    EXPECT_FALSE(PlayerPrefs::HasKey("late_" + prize));
}

// The tabs that lead to a new prize carry its red dot too, drawn, until it is chosen.
TEST_F(ThreeLevelMenuTest, TheTabsLeadingToANewPrizeShowARedDotUntilItIsChosen) {
    const std::string prize = GrantPrize("06");
    PlayerPrefs::SetInt("late_" + prize, 1);
    // Category 00 shares the first-level tab with 06, so the tab leading to the prize is in sight
    // without being the open one.
    Open("00");
    Frames(30);  // the panels slide out
    Frame::Render();
    // A tab may have no dot at all or one that is hidden, and both count as not shown.
    const auto dotShown = [](const Toggle* tab) {
        const GameObject* dot = tab->gameObject()->Find("RedDot");
        return dot && dot->activeInHierarchy();
    };
    // A dotted and a plain tab from both levels, so a dot put on every tab would fail too.
    const struct {
        const Toggle* tab;
        bool dotted;
    } tabs[] = {{First().Toggles[0].Get(), true},
                {First().Toggles[2].Get(), false},
                {Second().Toggles[6].Get(), true},
                {Second().Toggles[0].Get(), false}};
    for (const auto& t : tabs)
        EXPECT_EQ(dotShown(t.tab), t.dotted) << t.tab->gameObject()->parent()->name << "/" << t.tab->gameObject()->name;

    // The dots are drawn: red where the face tab's dot stands, over what the tab shows without it.
    const auto screen = Graphics::CaptureScreen();
    const ScreenRect dot = First().Toggles[0]->gameObject()->Find("RedDot")->GetComponent<RectTransform>()->ScreenBounds();
    // Screen rectangles count y from the bottom and pixel rows from the top, hence the flip: on a
    // screen 960 high, y 900 is row 59.
    const Color middle = screen->GetPixel(static_cast<int>(dot.x + dot.width / 2),
                                          screen->height() - 1 - static_cast<int>(dot.y + dot.height / 2));
    // Strong red with little green tells the dot from a white or grey tab, whose red and green
    // would both be high.
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 120);

    // Another first-level tab's categories show no dot of the face's prize.
    Open("21");
    // The first-level dot stays while its tab is closed, but the second level now holds the
    // clothes' categories, and none of them may inherit it.
    EXPECT_TRUE(dotShown(First().Toggles[0].Get()));
    for (const auto& tab : Second().Toggles) EXPECT_FALSE(dotShown(tab.Get()));

    Open("06");
    Tap(ItemToggle(0));
    Frames(1);
    EXPECT_FALSE(dotShown(First().Toggles[0].Get()));
    EXPECT_FALSE(dotShown(Second().Toggles[6].Get()));
}

TEST_F(ThreeLevelMenuTest, ABackgroundIsNeverDroppedAndDressesEveryBody) {
    // The second body exists before the choice is made, so the test sees the background reach a
    // body other than the one being dressed.
    GameObject* second = Prefab::Instantiate(BodyTemplatePath, BodyController::Instance->gameObject());
    Frames(1);
    Open("45");
    Tap(ItemToggle(3));
    const std::string chosen = IdOf(3);
    EXPECT_EQ(BodyController::Instance->CurrentBackground->Id, chosen);
    EXPECT_EQ(Outfit().Background->Id, chosen);
    EXPECT_EQ(second->GetComponent<BodyDecorator>()->BodyTemplate.Background->Id, chosen);
    // Choosing a background brings up no general colour box.
    EXPECT_FALSE(Third().ColorBoxes[0]->activeSelf());
}

// Counts the calls and keeps the last index instead of placing a picture on the stage.
struct CountingSpawner : IDecorationSpawner {
    int spawned = 0;
    int lastIndex = -1;
    void SpawnDecoration(int secIndex, std::shared_ptr<Sprite>) override {
        ++spawned;
        lastIndex = secIndex;
    }
};

TEST_F(ThreeLevelMenuTest, ADecorationIsAButtonThatSpawnsACopyEveryTap) {
    CountingSpawner spawner;
    IDecorationSpawner::Current = &spawner;
    Open("42");
    ASSERT_NE(Item(0).Find("Button"), nullptr);
    EXPECT_EQ(Item(0).Find("Toggle"), nullptr);
    Click(*Item(0).Find("Button"));
    Click(*Item(0).Find("Button"));
    // Cleared while the local spawner still exists, so that no pointer to it is left behind.
    IDecorationSpawner::Current = nullptr;
    EXPECT_EQ(spawner.spawned, 2);
    // The spawner receives the second-level index, which is the 2 of "42".
    EXPECT_EQ(spawner.lastIndex, 2);
    EXPECT_FALSE(Screen().PropIdentity) << "a decoration never becomes the chosen item";
}

TEST_F(ThreeLevelMenuTest, TwoCategoryChangesInOneFrameFillTheThirdLevelOnce) {
    Open("20");
    // No frame runs between the two taps, so both changes are waiting when the next one comes.
    // Filling for both would leave the items of 21 and 22 together and the count would be too
    // high.
    Tap(*Second().Toggles[1]);
    Tap(*Second().Toggles[2]);
    Frames(3);
    EXPECT_EQ(ItemCount(), static_cast<int>(Streategy::SelectPropArray("22")->size()));
}

TEST_F(ThreeLevelMenuTest, TheColourBoxFollowsTheKindOfPropAndItsVariants) {
    // Variant counts the catalogue does not have are made here: n variants for one prop each.
    auto& lumps = EnsureList(Data().DataLumps.LumpList);
    auto withVariants = [&](const std::string& code, int index, int n) {
        const auto prop = Streategy::SelectPropArray(code)->at(index);
        // A variant belongs to a prop when its id contains the prop's id. The catalogue's own are
        // removed first, so exactly n remain, and none for n = 0.
        std::erase_if(lumps, [&](const LumpRes& l) { return l.Id && l.Id->find(*prop->Id) != std::string::npos; });
        for (int i = 0; i < n; ++i) {
            LumpRes variant;
            variant.Id = *prop->Id + "v" + std::to_string(i);
            variant.IconPath = prop->IconPath;
            variant.ResPath = prop->IconPath;
            lumps.push_back(variant);
        }
    };
    struct Case {
        const char* code;
        int index;
        int variants;  // -1: as in the catalogue
        int box;       // -1: none
        float width;   // 0: unchanged
    };
    // No variants open no box. One to three give a width of 300, four give 400, and from five on
    // it stays at 462.4, as the case of nine shows.
    const Case cases[] = {{"02", 0, -1, 2, 0},     {"02", 3, -1, -1, 0},    {"10", 1, -1, 0, 462.4f},
                          {"06", 3, 0, -1, 0},     {"06", 3, 1, 0, 300.0f}, {"06", 3, 3, 0, 300.0f},
                          {"06", 3, 4, 0, 400.0f}, {"06", 3, 5, 0, 462.4f}, {"06", 3, 9, 0, 462.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " item " + std::to_string(c.index) + " variants " + std::to_string(c.variants));
        // Closes the boxes by hand, so one left open by the case before cannot pass for this
        // one's. An entry may be null, hence the check.
        for (const auto& box : Third().ColorBoxes)
            if (box) box->SetActive(false);
        if (c.variants >= 0) withVariants(c.code, c.index, c.variants);
        Open(c.code);
        ToggleGroup* group = Second().ChildMenu->GetComponent<ToggleGroup>();
        // Category 06 comes up six times with the same item. Were it still on from the case
        // before, the tap would drop it instead of choosing it.
        group->SetAllTogglesOff(false);
        Tap(ItemToggle(c.index));
        // A box of -1 equals neither index, so both boxes must then be closed.
        for (int b : {0, 2}) EXPECT_EQ(Third().ColorBoxes[b]->activeSelf(), b == c.box) << "box " << b;
        if (c.box >= 0 && c.width > 0) {
            EXPECT_FLOAT_EQ(Third().ColorBoxes[c.box]->GetComponent<RectTransform>()->size().x, c.width);
        }
    }
}
}

TEST_F(ThreeLevelMenuTest, AListOpensAtItsFirstItemEveryTimeItIsFilled) {
    auto* scroll = Second().ChildMenu->GetComponentInParent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const RectTransform& view = *scroll->viewport;
    // Another category, and the same long one again by way of a short one.
    for (const std::vector<const char*>& opened : {std::vector<const char*>{"21"}, {"44", "45"}}) {
        SCOPED_TRACE(opened.back());
        // The long list of backgrounds, scrolled to its end and still gliding.
        Open("45");
        Frame::Render();
        // Asks for a position far beyond the list; a result above zero shows that there is
        // something to scroll.
        scroll->SetContentPosition({0, 1e5f});
        ASSERT_GT(scroll->contentPosition().y, 0) << "the backgrounds fill more than the view";
        // Speed is left in the list on purpose: a refill that reset the position but not the speed
        // would drift away from the top during the ten frames below.
        scroll->velocity = {0, 3000};
        for (const char* code : opened) Open(code);
        Frames(10);
        Frame::Render();
        EXPECT_EQ(scroll->contentPosition().y, 0);
        const ScreenRect first = Item(0).GetComponent<RectTransform>()->ScreenBounds(), shown = view.ScreenBounds();
        // The position alone could be zero with the item laid out elsewhere, so its screen
        // rectangle is also held against the view's.
        EXPECT_GE(first.y, shown.y);
        EXPECT_LE(first.y + first.height, shown.y + shown.height) << "the first item stands in the view";
    }
}

TEST_F(ThreeLevelMenuTest, ALockedItemStaysInSightAndItsMaskTakesEveryTap) {
    Open("20");
    Frames(30);  // the panels slide out
    const auto offered = *Streategy::SelectPropArray("20");
    const int prizes = ItemCount() - static_cast<int>(offered.size());
    int locked = -1;
    for (int i = 0; i < static_cast<int>(offered.size()) && locked < 0; ++i)
        if (offered[i]->UnlockType == EUnlockType::Coin) locked = prizes + i;
    ASSERT_GE(locked, 0);
    GameObject& item = Item(locked);
    GameObject& mask = *item.Find("LockedMask");
    ASSERT_TRUE(mask.activeSelf());

    // The mask changes no pixel of the picture above its badge, and the badge is drawn.
    const auto drawn = [](bool withMask, GameObject& lock) {
        // Draws the same scene with the mask on or off, so the two captures can differ only by
        // what the mask paints.
        lock.SetActive(withMask);
        Frame::Render();
        return Graphics::CaptureScreen();
    };
    const auto with = drawn(true, mask), without = drawn(false, mask);
    // The second capture left the mask off, and the tap below needs it in place.
    mask.SetActive(true);
    const ScreenRect cell = item.GetComponent<RectTransform>()->ScreenBounds();
    ASSERT_NE(mask.Find("Badge"), nullptr);
    const ScreenRect badge = mask.Find("Badge")->GetComponent<RectTransform>()->ScreenBounds();
    int changedAbove = 0, changedOnBadge = 0;
    for (int y = static_cast<int>(cell.y); y < static_cast<int>(cell.y + cell.height); ++y)
        for (int x = static_cast<int>(cell.x); x < static_cast<int>(cell.x + cell.width); ++x) {
            // Cells are measured from the bottom and pixel rows from the top, as in the red dot
            // test.
            const int row = with->height() - 1 - y;
            const Color a = with->GetPixel(x, row), b = without->GetPixel(x, row);
            const bool changed = a.r != b.r || a.g != b.g || a.b != b.b;
            // With y counting upwards, rows from the badge's top edge on belong to the picture.
            // Below that, pixels from the badge's left edge on count for the badge, and those to
            // its left count for neither.
            if (y >= badge.y + badge.height) changedAbove += changed;
            else if (x >= badge.x) changedOnBadge += changed;
        }
    EXPECT_EQ(changedAbove, 0) << "the picture stays in sight";
    // More than a quarter of the badge's area has to change: for a badge of 40 by 20 pixels, over
    // 200 of its 800.
    EXPECT_GT(changedOnBadge, badge.width * badge.height / 4) << "the price badge shows";

    // A tap on the middle of the picture reaches the lock, never the item.
    const auto worn = Outfit().Upper;
    int asked = 0;
    mask.GetComponent<Button>()->onClick.AddListener([&asked] { ++asked; });
    const Vector2 centre{cell.x + cell.width / 2, cell.y + cell.height / 2};
    // Sent to a place on the screen and not to a chosen object, so whatever lies on top there
    // receives the tap. That is how an item reachable through its mask would be found out.
    Input::PointerDown(0, centre);
    // A frame passes between press and release so that the two arrive as separate events.
    Frames(1);
    Input::PointerUp(0, centre);
    Frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(ItemToggle(locked).isOn());
    // The same upper as before the tap, so the locked prop was not put on even though its toggle
    // was off already.
    EXPECT_EQ(Outfit().Upper, worn);
}
