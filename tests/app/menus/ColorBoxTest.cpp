/*
 * Opens dress-up categories in the running game, chooses an item and checks the box of colour
 * swatches that appears for it: which colours it lists, what tapping one does to the worn outfit,
 * and how locked colours are released. The tests edit the live catalogue first, through Palette
 * and GiveVariants, and then call Choose, because a box takes its swatches from the catalogue when
 * it opens. Taps are checked against the outfit, the stored records and the sprites on the body.
 * The last fixture draws its frames at a smaller size to test scrolling along a long row.
 */
#include <gtest/gtest.h>

#include <set>

#include "MenuFixture.h"
#include "character/models/PropAssets.h"
#include "data/IdentityTag.h"
#include "data/Streategy.h"
#include "platform/core/Prefab.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
class ColorBoxTest : public MenuFixture {
protected:
    // Finds a category's colour list by its two-digit code: "10" is entry 1 of the first level and
    // entry 0 of the second. The list is the game's own, not a copy, so a change made through the
    // reference is what the next opened box shows.
    static std::vector<LumpRes>& Palette(const std::string& code) {
        auto& secItem = Data().DataItem.FirItems->at(code[0] - '0').SecItems->at(code[1] - '0');
        return EnsureList(secItem.ColorLumps);
    }
    // Gives a prop n colour variants, each drawn with one of the catalogue's other pictures.
    static std::vector<LumpRes> GiveVariants(const std::string& propId, int n) {
        std::vector<LumpRes> made;
        for (int i = 0; i < n; ++i) {
            LumpRes variant;
            // For prop "100002" the ids run "100002v0", "100002v1" and so on, so each variant can
            // be told from the others by its id.
            variant.Id = propId + "v" + std::to_string(i);
            variant.IconPath = "Swatches/Hair/ink";
            variant.ResPath = "Props/Clothes/Upper/tee_sky";
            made.push_back(variant);
        }
        auto& lumps = EnsureList(Data().DataLumps.LumpList);
        lumps.insert(lumps.end(), made.begin(), made.end());
        // Returns copies of what was appended, so a test can compare ids and paths without
        // searching the whole list.
        return made;
    }
    static std::string SwatchId(GameObject& swatch) {
        // The id sits on the swatch's Toggle child, not on the swatch itself.
        return swatch.Find("Toggle")->GetComponent<IdentityTag>()->IdentityInfo.Id;
    }
    // Chooses the item at `position` and reopens its colour box, as a press outside and a tap would.
    static void Choose(int position) {
        for (const auto& box : Third().ColorBoxes)
            if (box) box->SetActive(false);
        // Tapping a toggle that is already on would not switch it on anew, so the group is cleared
        // first. Without this the box of the item already worn would not reopen.
        if (ItemToggle(position).isOn()) {
            Second().ChildMenu->GetComponent<ToggleGroup>()->SetAllTogglesOff(false);
        }
        Tap(ItemToggle(position));
    }
    // Frames as the game runs them, each drawn, so each update sees the layout of the last.
    static void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Frame::Render();
        }
    }

    // Whether a swatch's whole cell, its selection ring too, lies inside the row's view.
    static bool WhollyShown(GameObject& swatch, const ColorBox& box) {
        // The content's parent is the window it slides behind. Only the horizontal edges are
        // compared, as the row runs sideways, and half a pixel of slack absorbs rounding.
        const ScreenRect view = box.lumpContent->parent()->GetComponent<RectTransform>()->ScreenBounds();
        const ScreenRect cell = swatch.GetComponent<RectTransform>()->ScreenBounds();
        constexpr float slack = 0.5f;
        return cell.x >= view.x - slack && cell.x + cell.width <= view.x + view.width + slack;
    }
};

TEST_F(ColorBoxTest, VariantsComeFirstThenThePaletteEachApplyingItsOwnColour) {
    Open("11");
    const std::string hair = *Second().propArray.at(2)->Id;
    const auto variants = GiveVariants(hair, 3);
    auto& palette = Palette("11");
    // Eight free colours and three variants make the eleven swatches expected below. All are made
    // free so that none is locked or left out.
    palette.resize(8);
    for (auto& colour : palette) colour.UnlockType = EUnlockType::Free;
    Choose(2);
    ColorBox& box = GeneralBox();
    ASSERT_TRUE(box.gameObject()->activeSelf());
    const auto swatches = Swatches(box);
    ASSERT_EQ(swatches.size(), 11u);
    EXPECT_EQ(SwatchId(*swatches[0]), *variants[0].Id);
    EXPECT_EQ(SwatchId(*swatches[3]), *palette[0].Id);
    // The offset is the number of variants ahead of the palette, so swatch 3 stands for palette
    // colour 3 - 3 = 0.
    EXPECT_EQ(box.offset, 3);
    for (GameObject* swatch : swatches) EXPECT_FALSE(SwatchToggle(*swatch).isOn()) << "nothing starts chosen";

    // A palette colour tints the picture already worn, while a variant, tapped further down, puts
    // another picture in its place. The outfit's ColorType tells the two apart.
    Tap(SwatchToggle(*swatches[3]));
    EXPECT_EQ(Outfit().Back->Color, palette[0].ResPath);
    EXPECT_EQ(Outfit().Back->ColorType, "ColorLump");
    const ColorLump lump = PropAssets::LoadColorLump(palette[0].ResPath);
    EXPECT_EQ(Body().Find("Hair/Back/Base")->GetComponent<SpriteRenderer>()->color, PropAssets::ToColor(lump.Basic));

    Tap(SwatchToggle(*swatches[1]));
    EXPECT_EQ(Outfit().Back->Color, variants[1].ResPath);
    EXPECT_EQ(Outfit().Back->ColorType, "Sprite");
    EXPECT_EQ(Body().Find("Hair/Back")->GetComponent<SpriteRenderer>()->sprite->name, "tee_sky");
    EXPECT_EQ(Data().DataProps.BackList->at(2)->Color, std::nullopt) << "the catalogue model is never changed";
}

TEST_F(ColorBoxTest, AnUnownedGachaColourIsLeftOutAndTheOthersKeepTheirOwnColours) {
    auto& palette = Palette("10");
    palette[1].UnlockType = EUnlockType::Gacha;
    Open("10");
    Choose(1);
    auto swatches = Swatches(GeneralBox());
    ASSERT_EQ(swatches.size(), palette.size() - 1);
    // With palette colour 1 left out, swatch 1 stands for palette colour 2. Taking the swatch's
    // position as a palette index would apply the wrong colour.
    EXPECT_EQ(SwatchId(*swatches[1]), *palette[2].Id);
    Tap(SwatchToggle(*swatches[1]));
    EXPECT_EQ(Outfit().Bang->Color, palette[2].ResPath);

    // Once the colour is owned it returns to its own place in the row. The box is reopened and the
    // swatches are fetched again, because those of the closed box are gone.
    EnsureList(Data().DataUser.OwnedLumpList).emplace_back(*palette[1].Id, EUnlockType::Gacha);
    Choose(1);
    swatches = Swatches(GeneralBox());
    ASSERT_EQ(swatches.size(), palette.size());
    EXPECT_EQ(SwatchId(*swatches[1]), *palette[1].Id);
}

// The position of the palette's first colour unlocked by video; -1 when it has none.
int FirstVideoColour(const std::vector<LumpRes>& palette) {
    for (int i = 0; i < static_cast<int>(palette.size()); ++i)
        if (palette[i].UnlockType == EUnlockType::Video) return i;
    return -1;
}

TEST_F(ColorBoxTest, AVideoColourIsLockedUntilUnlockedAndStaysUnlocked) {
    const auto& palette = Palette("10");
    const int video = FirstVideoColour(palette);
    ASSERT_GE(video, 0);
    Open("10");
    Choose(0);
    // The palette index serves as the swatch index here, which holds only while no variant and no
    // left-out colour comes before it.
    GameObject* swatch = Swatches(GeneralBox())[video];
    GameObject* mask = swatch->Find("LockedMask");
    ASSERT_TRUE(mask->activeSelf());
    EXPECT_FALSE(Swatches(GeneralBox())[0]->Find("LockedMask")->activeSelf());

    // The video pays out: the lock goes at once and the id is stored.
    std::string askedFor;
    // Stands in for the video player and pays out at once. It captures this test's locals by
    // reference, so it must be taken out again before the test ends.
    RewardedVideoUnlock::Play = [&](const std::string& id, const Ref<GameObject>& lock,
                                    RewardedVideoUnlock::UnlockAction unlock) {
        askedFor = id;
        unlock(id, lock);
    };
    Click(*mask);
    RewardedVideoUnlock::Play = nullptr;
    EXPECT_EQ(askedFor, *palette[video].Id);
    EXPECT_FALSE(mask->activeSelf());

    // The new run shows the colour unlocked from stored data alone, as the mask hidden above
    // belonged to the run before.
    RestartGame();
    Open("10");
    Choose(0);
    EXPECT_FALSE(Swatches(GeneralBox())[video]->Find("LockedMask")->activeSelf());
}

TEST_F(ColorBoxTest, AColourUnlockedInOneEyesBoxLosesItsLockInTheOtherAtOnce) {
    const int video = FirstVideoColour(Palette("02"));
    ASSERT_GE(video, 0);
    Open("02");
    Choose(0);
    // Both eyes use the palette of "02", but each box has its own swatches and masks, so one
    // unlock has to reach two objects.
    GameObject* left = Swatches(EyeBox("LeftEye"))[video]->Find("LockedMask");
    GameObject* right = Swatches(EyeBox("RightEye"))[video]->Find("LockedMask");
    ASSERT_TRUE(left->activeSelf() && right->activeSelf());
    // The neighbouring colour is locked as well, which shows that the unlock goes by colour and
    // does not clear a whole box.
    const GameObject* otherRight = Swatches(EyeBox("RightEye"))[video + 1]->Find("LockedMask");
    ASSERT_TRUE(otherRight->activeSelf()) << "the next colour is a video colour too";

    RewardedVideoUnlock::Play = [](const std::string& id, const Ref<GameObject>& lock, RewardedVideoUnlock::UnlockAction unlock) {
        unlock(id, lock);
    };
    Click(*left);
    RewardedVideoUnlock::Play = nullptr;
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf()) << "no second video for the same colour";
    EXPECT_TRUE(otherRight->activeSelf()) << "only that colour";
}

TEST_F(ColorBoxTest, AVideoThatPaysOutAfterTheBoxClosedStillUnlocksTheColour) {
    const auto& palette = Palette("10");
    const int video = FirstVideoColour(palette);
    ASSERT_GE(video, 0);
    Open("10");
    Choose(0);
    // Keeps the unlock action instead of calling it, so the test can decide when the video pays
    // out.
    RewardedVideoUnlock::UnlockAction pending;
    Ref<GameObject> lock;
    RewardedVideoUnlock::Play = [&](const std::string&, const Ref<GameObject>& mask, RewardedVideoUnlock::UnlockAction unlock) {
        lock = mask;
        pending = std::move(unlock);
    };
    Click(*Swatches(GeneralBox())[video]->Find("LockedMask"));
    RewardedVideoUnlock::Play = nullptr;
    ASSERT_TRUE(pending);

    // The box closes while the video plays; its swatches go.
    Third().ColorBoxes.at(0)->SetActive(false);
    Frames(1);
    // The reference does not keep the mask alive: it turns empty once the swatch has been
    // destroyed, which is why a frame is run first.
    ASSERT_FALSE(lock);
    // Called with an empty lock, so the action has no mask to hide and must still store the id.
    pending(*palette[video].Id, lock);
    const auto& unlocked = ItemsOf(Data().DataUnlocked.UnlockedVideoItemList);
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), *palette[video].Id), unlocked.end());
}

TEST_F(ColorBoxTest, BothEyesOfOneEyePropGoIntoOneModelAndAnotherPropStartsAfresh) {
    const Template initial = Data().InitialTemplate;
    const auto& palette = Palette("02");
    Open("02");
    Choose(0);
    ASSERT_EQ(Screen().PropIdentity->Id, *Data().InitialTemplate.Eye->Id) << "the first eyes are the initial ones";
    Tap(SwatchToggle(*Swatches(EyeBox("LeftEye"))[1]));
    // The second tap must add to the first: the left eye keeps palette colour 1 while the right
    // one gets colour 2.
    Tap(SwatchToggle(*Swatches(EyeBox("RightEye"))[2]));
    EXPECT_EQ(Outfit().Eye->LeftColor, palette[1].ResPath);
    EXPECT_EQ(Outfit().Eye->RightColor, palette[2].ResPath);
    EXPECT_EQ(Records().LastEye->LeftColor, palette[1].ResPath);

    // The initial outfit itself never changes, so a fresh body gets the initial colours.
    EXPECT_EQ(Data().InitialTemplate.Eye->LeftColor, initial.Eye->LeftColor);
    EXPECT_EQ(Data().InitialTemplate.Eye->RightColor, initial.Eye->RightColor);
    // A reset body must come back in the initial colours, which would fail if the taps above had
    // written into the initial outfit.
    Screen().ResetBody();
    Frames(2);
    EXPECT_EQ(Outfit().Eye->LeftColor, initial.Eye->LeftColor);
    EXPECT_EQ(Outfit().Eye->RightColor, initial.Eye->RightColor);

    Open("01");
    Open("02");
    Choose(1);
    const std::string other = Screen().PropIdentity->Id;
    // Only the right eye of the new prop is coloured, so its left eye must show the catalogue's
    // colour and not one chosen for the prop before.
    Tap(SwatchToggle(*Swatches(EyeBox("RightEye"))[0]));
    EXPECT_EQ(Outfit().Eye->Id, other);
    EXPECT_EQ(Outfit().Eye->RightColor, palette[0].ResPath);
    const auto catalogueEye = std::static_pointer_cast<EyeModel>(Streategy::SelectProp("02", other));
    EXPECT_EQ(Outfit().Eye->LeftColor, catalogueEye->LeftColor) << "the old prop's colours are not carried over";
}

// The eye box colours the eyes as they are shown: an eye prop worn again after another starts
// from its own colours on screen, not from the colours it was given before.
TEST_F(ColorBoxTest, AnEyePropWornAgainIsColouredAsItIsShown) {
    const auto& palette = Palette("02");
    Open("02");
    Choose(0);
    const std::string first = Screen().PropIdentity->Id;
    // Leaves a chosen colour behind for this prop, which must not return when the prop is put on a
    // second time.
    Tap(SwatchToggle(*Swatches(EyeBox("LeftEye"))[3]));
    Choose(1);
    Choose(0);
    const auto catalogueEye = std::static_pointer_cast<EyeModel>(Streategy::SelectProp("02", first));
    ASSERT_EQ(Outfit().Eye->LeftColor, catalogueEye->LeftColor) << "worn again in its own colours";
    // Colouring the right eye has to start from the eyes now worn. Starting from the earlier model
    // would bring palette colour 3 back to the left eye.
    Tap(SwatchToggle(*Swatches(EyeBox("RightEye"))[2]));
    EXPECT_EQ(Outfit().Eye->RightColor, palette[2].ResPath);
    EXPECT_EQ(Outfit().Eye->LeftColor, catalogueEye->LeftColor) << "what the left eye shows";
}

TEST_F(ColorBoxTest, AnEyeBoxWithoutAPaletteOnlyPlaysTheSound) {
    Palette("02").clear();
    // Removes the list altogether after emptying it, so the category has no palette at all. Entry
    // 0 and then entry 2 is the code "02".
    Data().DataItem.FirItems->at(0).SecItems->at(2).ColorLumps.reset();
    // A colour variant of the eyes gives the box something to show.
    const std::string eye = *Data().InitialTemplate.Eye->Id;
    GiveVariants(eye, 1);
    Open("02");
    Choose(0);
    const auto before = Outfit().Eye;
    const auto swatches = Swatches(EyeBox("LeftEye"));
    // The single swatch is the variant added above, as there is no palette to follow it.
    ASSERT_EQ(swatches.size(), 1u);
    Tap(SwatchToggle(*swatches[0]));
    EXPECT_EQ(Outfit().Eye, before);
}

TEST_F(ColorBoxTest, HidingTheBoxEmptiesIt) {
    Open("10");
    Choose(0);
    ColorBox& box = GeneralBox();
    ASSERT_FALSE(Swatches(box).empty());
    box.gameObject()->SetActive(false);
    EXPECT_TRUE(Swatches(box).empty());
    // The box reports no swatches at once, but the child objects are counted only after a frame,
    // when their destruction has taken effect.
    Frames(1);
    EXPECT_EQ(box.lumpContent->childCount(), 0);
}
TEST_F(ColorBoxTest, ABoxOnlyEverColoursThePropItWasOpenedFor) {
    Open("10");
    // Taps the item directly because Choose hides the boxes first, and this test needs the box to
    // stay up from one item to the next.
    Tap(ItemToggle(1));
    ColorBox& box = GeneralBox();
    ASSERT_EQ(*box.unit->Id, "100002");
    // Another bangs while the box is still up: its swatches now colour the new bangs.
    Tap(ItemToggle(2));
    EXPECT_EQ(*box.unit->Id, "100003");
    // The swatches are fetched again, as those made for the first bangs no longer count.
    Tap(SwatchToggle(*Swatches(box)[0]));
    EXPECT_EQ(Outfit().Bang->Id, "100003");
    // Another category takes the box away.
    Open("20");
    EXPECT_FALSE(box.gameObject()->activeSelf());
}
}

// Drawn every frame, so at a smaller screen of the same shape.
class ColorRowTest : public ColorBoxTest {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the size is in place before the
    // game is set up.
    ColorRowTest() { width = 540, height = 960; }
};

TEST_F(ColorRowTest, EverySwatchOfALongRowIsReachedByItsArrowsAndAChosenOneShowsWhole) {
    Open("10");
    // Lets the opening movement of the panels finish before anything is measured.
    Frames(30);
    Choose(1);
    ColorBox& box = GeneralBox();
    const auto swatches = Swatches(box);
    ASSERT_EQ(swatches.size(), 10u);
    GameObject& back = *box.gameObject()->Find("RowBack");
    GameObject& forward = *box.gameObject()->Find("RowForward");
    // The arrows depend on the laid-out width of the row, so frames have to be drawn before they
    // are read.
    Settle(2);
    EXPECT_FALSE(back.activeSelf()) << "nothing lies before the first swatch";
    ASSERT_TRUE(forward.activeSelf()) << "ten swatches overflow the row";

    // Page on until the last swatch: each was shown whole on the way, the arrows never over one.
    std::set<GameObject*> seen;
    // At most ten pages, so an arrow that does nothing ends in a failed check below and not in an
    // endless loop.
    for (int page = 0; page < 10 && !WhollyShown(*swatches.back(), box); ++page) {
        for (GameObject* swatch : swatches)
            if (WhollyShown(*swatch, box)) seen.insert(swatch);
        const ScreenRect arrow = forward.GetComponent<RectTransform>()->ScreenBounds();
        const ScreenRect view = box.lumpContent->parent()->GetComponent<RectTransform>()->ScreenBounds();
        // The arrow's left edge must be at or beyond the view's right edge, so it cannot cover a
        // swatch.
        EXPECT_GE(arrow.x, view.x + view.width) << "the arrow stands beside the row";
        Click(forward);
        // Gives the row time to glide to its new place; measured earlier, the swatches would still
        // be moving.
        Settle(40);
    }
    // The loop ends as soon as the last swatch is whole, before that page has been recorded, so
    // the final view is added here.
    for (GameObject* swatch : swatches)
        if (WhollyShown(*swatch, box)) seen.insert(swatch);
    EXPECT_EQ(seen.size(), swatches.size());
    EXPECT_FALSE(forward.activeSelf()) << "nothing lies past the last swatch";
    EXPECT_TRUE(back.activeSelf());

    // A swatch half out of view, once chosen, glides whole into view.
    Click(back);
    Settle(40);
    GameObject* cut = nullptr;
    for (GameObject* swatch : swatches) {
        const ScreenRect view = box.lumpContent->parent()->GetComponent<RectTransform>()->ScreenBounds();
        const ScreenRect cell = swatch->GetComponent<RectTransform>()->ScreenBounds();
        // Picks a swatch that overlaps the view without fitting in it. In a view from 0 to 500, a
        // cell 100 wide at -40 ends at 60, so it counts; one at -120 ends at -20 and does not.
        if (!WhollyShown(*swatch, box) && cell.x < view.x + view.width && cell.x + cell.width > view.x) cut = swatch;
    }
    ASSERT_NE(cut, nullptr) << "a page back leaves a swatch half shown";
    Tap(SwatchToggle(*cut));
    Settle(40);
    EXPECT_TRUE(WhollyShown(*cut, box));

    // Another prop's colours start at the first swatch again.
    Choose(2);
    // Two frames only, against forty for a glide, so the row must start at the first swatch and
    // not slide back to it.
    Settle(2);
    EXPECT_TRUE(WhollyShown(*Swatches(box).front(), box));
}
