/*
 * Runs the body controller inside a started game scene, covering slot pictures, colours, dyeing,
 * gestures, the list of bodies and saving the outfit. Tests call the controller directly or raise
 * a gesture event, then read the result from renderers, transforms or the saved file. The
 * controller's current body and UIController's BodyList are shared state that has to agree, so
 * tests that add or switch bodies set them as the game screen would. Removal tests play a frame
 * before they check the outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CharacterFixture.h"
#include "character/models/PropAssets.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/input/Gestures.h"
#include "platform/render/SortingGroup.h"

namespace {
class BodyControllerTest : public CharacterFixture {
protected:
    // Two more bodies, as the game screen adds them: each under the character, listed, current.
    void AddBodies(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* body = Prefab::Instantiate(BodyTemplatePath, Controller().gameObject());
            // The size is read before the append, so the order equals the index the body is about
            // to get: with one body listed, the next two receive 1 and 2.
            body->GetComponent<SortingGroup>()->sortingOrder = static_cast<int>(UIController::Instance->BodyList.size());
            UIController::Instance->BodyList.emplace_back(body);
            // Each round overwrites the current body, so the last one added is current when the
            // helper returns.
            Controller().Body = body;
        }
        Frames(1);
    }

    static std::shared_ptr<Sprite> Picture(const char* path) { return PropAssets::LoadSprite(std::string(path)); }
};

TEST_F(BodyControllerTest, ChangeCompositionFillsChildrenInOrderAndClearsTheRest) {
    // The eye slot's layers are the body's only five-child slot: give them two pictures.
    GameObject& side = Slot("Faces/Eye/LeftEye");
    ASSERT_EQ(side.childCount(), 5);
    // Two pictures meet five children: they fill Base1 and Base2 by position, and the three
    // children left over must end up empty rather than keep an earlier picture.
    Controller().ChangeComposition({Picture("Props/Clothes/Upper/tee_pink"), Picture("Props/Clothes/Upper/tee_sky")}, &side);
    EXPECT_EQ(Shown("Faces/Eye/LeftEye/Base1"), "tee_pink");
    EXPECT_EQ(Shown("Faces/Eye/LeftEye/Base2"), "tee_sky");
    for (const char* rest : {"Subline1", "Subline2", "Line"})
        EXPECT_EQ(Shown(std::string("Faces/Eye/LeftEye/") + rest), "") << rest;

    // The list holds two null pictures, so it still addresses the first two children; a null entry
    // clears its layer instead of leaving the old sprite there.
    Controller().ChangeComposition(SpriteList(2), &side);
    for (const char* layer : {"Base1", "Base2"}) EXPECT_EQ(Shown(std::string("Faces/Eye/LeftEye/") + layer), "") << layer;
}

TEST_F(BodyControllerTest, ChangeEyeCompositionRefusesTooFewPictures) {
    // A list of three is too short for one eye, and the call must report that with an exception.
    EXPECT_THROW(Controller().ChangeEyeComposition(SpriteList(3), "LeftEye", &Slot("Faces/Eye")), std::runtime_error);
}

TEST_F(BodyControllerTest, ResetSlotKeepsEyeOutlinesWhiteAndBlackensOtherOutlines) {
    for (const char* slot : {"Faces/Eye", "Hair/Bangs"}) {
        // Paints every renderer in the slot with a marker colour, so a layer the reset does not
        // touch can be recognised afterwards by its unchanged {10, 20, 30, 40}.
        for (auto* renderer : Slot(slot).GetComponentsInChildren<SpriteRenderer>()) renderer->color = {10, 20, 30, 40};
        Controller().ResetSlot(&Slot(slot));
    }
    EXPECT_EQ(Renderer("Faces/Eye/LeftEye/Line").color, Color::White());
    EXPECT_EQ(Renderer("Faces/Eye/RightEye/Subline2").color, Color::White());
    EXPECT_EQ(Renderer("Faces/Eye/LeftEye").color, (Color{10, 20, 30, 40})) << "a side's own tint is left alone";
    // The same layer name gets a different colour by slot: Line turns black under the hair but
    // white under an eye, while the hair's Base turns white.
    EXPECT_EQ(Renderer("Hair/Bangs/Line").color, Color::Black());
    EXPECT_EQ(Renderer("Hair/Bangs/Base").color, Color::White());
    EXPECT_EQ(Shown("Hair/Bangs/Base"), "");
    EXPECT_EQ(Shown("Faces/Eye/LeftEye/Base1"), "");
}

TEST_F(BodyControllerTest, ResetColorHidesTheFillLayersAndToleratesMissingOnes) {
    Controller().ResetColor(&Slot("Hair/Back"));
    EXPECT_EQ(Renderer("Hair/Back/Base").color, Color::Clear());
    EXPECT_EQ(Renderer("Hair/Back/Subline").color, Color::Clear());
    // This slot does not offer the full set of fill layers, so the call has to skip what it cannot
    // find instead of dereferencing null.
    EXPECT_NO_THROW(Controller().ResetColor(&Slot("Clothes/Upper")));
}

TEST_F(BodyControllerTest, DyeingTheSkinColoursTheArmsAndBrowsAndBecomesTheBodysSkin) {
    const ColorLump lump = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/e"));
    Controller().Dye(lump, &Slot("Faces/Skin"));
    // Only the skin slot is passed in, yet the pose layers under the outer clothes must change
    // with it, or the arms would no longer match the face.
    for (const char* layer : {"Faces/Skin/Base", "Clothes/Outer/Pose/Base"})
        EXPECT_EQ(Renderer(layer).color, PropAssets::ToColor(lump.Basic)) << layer;
    for (const char* layer : {"Faces/Skin/Subline", "Clothes/Outer/Pose/Subline"})
        EXPECT_EQ(Renderer(layer).color, PropAssets::ToColor(lump.Line)) << layer;
    // The three colours of the lump go to different places: Basic to the Base layers, Line to the
    // Subline layers and Shade to the brows.
    EXPECT_EQ(Renderer("Faces/Brow").color, PropAssets::ToColor(lump.Shade));
    EXPECT_EQ(Records().CurrentLump.Id, "Skin/e");
}

TEST_F(BodyControllerTest, DyeingHairRemovesTheSlotsOwnPictureOnlyForBangsAndOtherHair) {
    const ColorLump lump = PropAssets::LoadColorLump(std::string("ColorLumps/Hair/cocoa"));
    const struct {
        const char* slot;
        bool keepsOwnPicture;
    } cases[] = {{"Hair/Back", true}, {"Hair/Bangs", false}, {"Hair/Other", false}};
    for (const auto& c : cases) {
        // Puts a picture on the slot's own renderer, not on a child layer, so that its removal by
        // the dye can be observed.
        Controller().ChangeSprite(Picture("Props/Clothes/Upper/tee_pink"), &Slot(c.slot));
        Controller().Dye(lump, &Slot(c.slot));
        // Compares two booleans: the picture must survive exactly when the row says so. Hair/Back
        // keeps tee_pink, while the other two slots lose it.
        EXPECT_EQ(Shown(c.slot) == "tee_pink", c.keepsOwnPicture) << c.slot;
        EXPECT_EQ(Renderer(std::string(c.slot) + "/Base").color, PropAssets::ToColor(lump.Basic)) << c.slot;
    }
    EXPECT_EQ(Records().CurrentLump.Id, "Skin/a") << "only the skin changes the body's skin colour";
}

TEST_F(BodyControllerTest, ASlotOperationWithoutASlotActsOnTheOpenMenuCategory) {
    // With no slot argument the controller derives one from the two menu indices; 2 and 6 lead to
    // Clothes/Shoes.
    UIController::Instance->FirIndex = 2;
    UIController::Instance->SecIndex = 6;
    Controller().ChangeSprite(Picture("Props/Clothes/Upper/tee_pink"));
    EXPECT_EQ(Shown("Clothes/Shoes"), "tee_pink");
    Controller().ClearSlot();
    EXPECT_EQ(Shown("Clothes/Shoes"), "");
    // The pair 2 and 9 leads to no slot, which must throw rather than clear something else.
    UIController::Instance->SecIndex = 9;
    EXPECT_THROW(Controller().ClearSlot(), std::runtime_error);
}

// One pinch and its expected result. With the frame time of 0.5 used below, a delta of -3 gives a
// step of 0.5 x 3 / 25 = 0.06, and 2.5 gives 0.05.
struct GestureCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    float scaleBefore;
    float pinchDelta;  // pixels; the step is frame time x |delta| / 25
    float scaleAfter;
};

class PinchTest : public BodyControllerTest, public ::testing::WithParamInterface<GestureCase> {};

// Pinching in checks only the lower limit, pinching out only the upper.
TEST_P(PinchTest, EachDirectionChecksItsOwnLimit) {
    const GestureCase& c = GetParam();
    // The depth scale starts at 0.5 because an accepted pinch sets it to 1; that tells an ignored
    // pinch from an accepted one.
    Body().transform.localScale = {c.scaleBefore, c.scaleBefore, 0.5f};
    // Set by hand, since no frame is played between here and the pinch and the step depends on it.
    Time::deltaTime = 0.5f;
    Controller().SubscribeFingerEvent();
    Gestures::onPinch().Invoke(c.pinchDelta);
    const Vector3 scale = Body().transform.localScale;
    EXPECT_NEAR(scale.x, c.scaleAfter, 1e-5);
    EXPECT_NEAR(scale.y, c.scaleAfter, 1e-5);
    // Rows that expect no change repeat the same literal before and after, which is why an exact
    // float comparison can pick the expected depth.
    EXPECT_EQ(scale.z, c.scaleAfter == c.scaleBefore ? 0.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Limits, PinchTest,
                         ::testing::Values(GestureCase{"in_ignored_below_limit", 0.35f, -3.0f, 0.35f},
                                           GestureCase{"in", 0.5f, -3.0f, 0.44f},
                                           GestureCase{"in_ignored_at_limit", 0.36f, -3.0f, 0.36f},
                                           GestureCase{"out", 0.5f, 2.5f, 0.55f},
                                           GestureCase{"out_ignored_above_limit", 0.97f, 2.5f, 0.97f},
                                           GestureCase{"out_ignored_at_limit", 0.95f, 2.5f, 0.95f},
                                           GestureCase{"in_from_above_the_upper_limit", 1.2f, -3.0f, 1.14f},
                                           GestureCase{"out_from_below_the_lower_limit", 0.2f, 2.5f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BodyControllerTest, GesturesReachTheCurrentBodyOnlyWhileSubscribed) {
    Time::deltaTime = 0.5f;
    Body().transform.localScale = {0.5f, 0.5f, 1};
    // Had the controller been listening, this pinch would have raised the scale from 0.5 to 0.55.
    Gestures::onPinch().Invoke(2.5f);
    Gestures::onTwist().Invoke(40);
    EXPECT_EQ(Body().transform.localScale.x, 0.5f);
    EXPECT_EQ(Body().transform.localRotation, 0.0f);

    Controller().SubscribeFingerEvent();
    Gestures::onTwist().Invoke(40);
    Gestures::onTwist().Invoke(-10);
    // The two twists add up before halving: (40 - 10) / 2 = 15.
    EXPECT_FLOAT_EQ(Body().transform.localRotation, 15.0f) << "half as far as the fingers turned";
    Controller().UnsubscribeFingerEvent();
    Gestures::onTwist().Invoke(40);
    EXPECT_FLOAT_EQ(Body().transform.localRotation, 15.0f) << "the turn stays after the press";
}

TEST_F(BodyControllerTest, RemoveBodyNeverRemovesTheFirstBody) {
    GameObject* only = &Body();
    // The only body is both current and first in the list, so the request is refused and list,
    // current body and child count stay as they were.
    Controller().RemoveBody();
    Frames(1);
    EXPECT_EQ(Controller().Body.Get(), only);
    ASSERT_EQ(UIController::Instance->BodyList.size(), 1u);
    EXPECT_EQ(Controller().gameObject()->childCount(), 1);
}

TEST_F(BodyControllerTest, RemoveBodyDestroysTheCurrentBodyAndKeepsOrdersEqualToPositions) {
    GameObject* first = &Body();
    AddBodies(2);
    GameObject* second = UIController::Instance->BodyList[1].Get();
    // The third body is current here, being the last one added. Once it is gone the second takes
    // over as current, and the list again ends with it.
    Controller().RemoveBody();
    Frames(1);
    auto& bodies = UIController::Instance->BodyList;
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].Get(), first);
    EXPECT_EQ(bodies[1].Get(), second);
    EXPECT_EQ(Controller().Body.Get(), second);
    EXPECT_EQ(Controller().gameObject()->childCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(bodies[static_cast<std::size_t>(i)]->GetComponent<SortingGroup>()->sortingOrder, i);
}

TEST_F(BodyControllerTest, RemovingAMiddleBodyMovesTheLaterOnesDown) {
    AddBodies(2);
    auto& bodies = UIController::Instance->BodyList;
    GameObject* third = bodies[2].Get();
    // Picks the middle of three. Removing index 1 moves the third body from index 2 to 1, so its
    // sorting order has to drop from 2 to 1 as well.
    Controller().Body = bodies[1];
    Controller().RemoveBody();
    Frames(1);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1].Get(), third);
    EXPECT_EQ(third->GetComponent<SortingGroup>()->sortingOrder, 1);
    EXPECT_EQ(Controller().Body.Get(), third);
}

TEST_F(BodyControllerTest, MoveBodyShiftsEveryBody) {
    AddBodies(1);
    auto& bodies = UIController::Instance->BodyList;
    bodies[1]->transform.localPosition = {0.3f, -2, 0};
    Controller().MoveBody(1);
    Controller().MoveBody(1);
    Controller().MoveBody(-1);
    // The steps sum to 1 + 1 - 1 = 1, and one step is 1.3 units: the first body goes from 0.2 to
    // 1.5, the second from -2 to -0.7.
    EXPECT_NEAR(bodies[0]->transform.localPosition.y, 0.2f + 1.3f, 1e-5);
    EXPECT_NEAR(bodies[1]->transform.localPosition.y, -2 + 1.3f, 1e-5);
    EXPECT_EQ(bodies[1]->transform.localPosition.x, 0.3f);
}

TEST_F(BodyControllerTest, LosingFocusSavesTheCurrentOutfitAndRegainingItSavesNothing) {
    const std::filesystem::path file = Data().LateTemplatePath;
    std::filesystem::remove(file);  // the start-up writes the outfit it read
    Select(*Find(Data().DataProps.DressList, "smock_mint"));
    Controller().OnApplicationFocus(true);
    EXPECT_FALSE(std::filesystem::exists(file));
    Controller().OnApplicationFocus(false);
    // An assertion, because reading a file that was never written would make the text check below
    // fail with a misleading message.
    ASSERT_TRUE(std::filesystem::exists(file));
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find("smock_mint"), std::string::npos);
}

TEST_F(BodyControllerTest, TheNextStartWearsTheOutfitSavedWhenFocusWasLost) {
    Select(*Find(Data().DataProps.DressList, "smock_mint"));
    Select(*Find(Data().DataProps.GlassesList, "oval_cocoa"));
    Controller().OnApplicationFocus(false);
    // The world is cleared and built again, so the outfit checked below is worn by a new body and
    // not left over from the old one.
    RestartGame();
    EXPECT_EQ(Shown("Clothes/Dress"), "smock_mint");
    EXPECT_EQ(Shown("Faces/Glasses"), "oval_cocoa");
    EXPECT_EQ(Shown("Clothes/Upper"), "");
    // Stops the test before the next line dereferences an empty dress.
    ASSERT_TRUE(Outfit().Dress);
    EXPECT_EQ(Outfit().Dress->Name, "smock_mint");
}

TEST_F(BodyControllerTest, SurvivesSceneLoads) { EXPECT_TRUE(Controller().gameObject()->keepAcrossLoads()); }
}
