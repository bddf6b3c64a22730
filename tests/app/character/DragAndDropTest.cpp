// Bodies and decorations pressed, dragged and dropped through the real input path, the trash
// area, the colour boxes' outside-press check and the delayed dismissal of panels.
#include <functional>

#include "app/Services.h"
#include "app/character/CharacterFixture.h"
#include "character/drag/CheckUIObject.h"
#include "character/drag/DecorationController.h"
#include "character/drag/DeleteTrigger.h"
#include "character/drag/InteractionController.h"
#include "character/drag/ObscurInteractor.h"
#include "platform/animation/Tween.h"
#include "platform/audio/Audio.h"
#include "platform/core/Prefab.h"
#include "platform/input/Input.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Pointer ids for the simulated touches; two distinct ones let presses overlap.
constexpr int Finger = 0, SecondFinger = 1;

// Adds audio and a known starting position to the character scene. The first body is moved left so
// that bodies added at x 1.8 can be pressed separately from it.
class DragAndDropTest : public CharacterFixture {
protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        // Must come before the audio is opened. The final 0 keeps a driver already set in the
        // environment; otherwise the dummy one lets the tests run without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(Audio::Open());
        BuildAudio();
        Frames(1);
        // Discards clips played while the scene started, so that later checks see only what the
        // test itself caused.
        Audio::TakePlayed();
        first = &Body();
        first->transform.localPosition = {-1.8f, 0.2f, 0};
    }
    void TearDown() override {
        // Ends any press a test left open, so it cannot carry over into the next test. Audio is
        // closed last, after the scene that plays through it has been torn down.
        Input::Reset();
        CharacterFixture::TearDown();
        Audio::Close();
    }

    // What the game screen's add button does: a new body at the end of the list, made current.
    static GameObject& AddBody(float x) {
        UIController& screen = *UIController::Instance;
        GameObject* body = Prefab::Instantiate(BodyTemplatePath, screen.Character.Get());
        body->name = "Body(Clone)";
        body->transform.localPosition = {x, 0.2f, 0};
        // Body() is still the previous current body at this point; the switch to the new one comes
        // below, after its scale has been copied.
        body->transform.localScale = Body().transform.localScale;
        body->GetComponent<SortingGroup>()->sortingOrder = static_cast<int>(screen.BodyList.size());
        screen.BodyList.emplace_back(body);
        Controller().Body = body;
        Frames(1);
        return *body;
    }
    static Vector2 ScreenOf(const GameObject& object) {
        const Vector3 at = Camera::main()->WorldToScreenPoint(object.position());
        return {at.x, at.y};
    }
    static Vector2 TrashCentre() {
        // The trash moves, so the layout is refreshed before its centre is read. The result holds
        // for this moment only; a test that stores it keeps the old place.
        Canvas::LayoutAll();
        return DeleteTrigger::Instance->GetComponent<RectTransform>()->ScreenCenter();
    }
    // Reads 1.2 while a held object is over the trash and 1 otherwise, which makes it the tests'
    // sign that a drop would hit.
    static float TrashIconScale() { return DeleteTrigger::Instance->trashImage->transform.localScale.x; }
    // Progress 1 means the trash is fully offered, 0 that it is away.
    static Tween& TrashSlide() { return *DeleteTrigger::Instance->GetComponent<Tween>(); }
    static bool Framed(const GameObject& body) { return body.Find("SelectedBox")->activeSelf(); }
    static int Order(const GameObject& body) { return body.GetComponent<SortingGroup>()->sortingOrder; }
    static InteractionController& Handler(const GameObject& object) { return *object.GetComponent<InteractionController>(); }
    // Holds the instance id of the handler that has the object in hand, or 0 when nothing is held.
    static int Held() { return UIController::Instance->InteractorId; }
    // Raw pointers in list order, which is also the drawing order from back to front, so whole
    // lists can be compared at once.
    static std::vector<GameObject*> Bodies() {
        std::vector<GameObject*> list;
        for (const auto& body : UIController::Instance->BodyList) list.push_back(body.Get());
        return list;
    }
    // Moves a pressed pointer in small steps, as a finger does.
    static void MoveTo(int pointer, Vector2 from, Vector2 to) {
        // Sends eight moves, the last of them at the target since 8 / 8 is 1. No frame is played
        // in between, so input handling has to react to the events themselves.
        for (int step = 1; step <= 8; ++step) Input::PointerMove(pointer, from + (to - from) * (step / 8.0f));
    }
    static bool Played(const std::string& clip) {
        // Taking the clips also empties the record, so a second call reports only what was played
        // since the first.
        const auto played = Audio::TakePlayed();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }
    static GameObject& Spawn(int index) {
        auto sprite = PropAssets::LoadSprite("Props/Decorations/Animal/bunny_snow");
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a reference.
        EXPECT_NE(sprite, nullptr);
        DecorationController::Instance->SpawnDecoration(index, sprite);
        GameObject& parent = *DecorationController::Instance->ParentTrans[static_cast<std::size_t>(index)];
        // Spawning returns nothing here, so the new decoration is found as the last child of its
        // category's parent.
        return *parent.childList().back();
    }
    static int DrawOrder(const GameObject& decoration) { return decoration.GetComponent<SpriteRenderer>()->sortingOrder; }

    GameObject* first = nullptr;
};

TEST_F(DragAndDropTest, PressingABodyBringsItToTheFrontAndDroppingItOnTheTrashRemovesIt) {
    GameObject& second = AddBody(1.8f);
    ASSERT_EQ(Bodies(), (std::vector<GameObject*>{first, &second}));

    // The press alone changes the list from first, second to second, first, and the sorting orders
    // follow the new positions; no drag is needed.
    Input::PointerDown(Finger, ScreenOf(*first));
    EXPECT_EQ(Bodies(), (std::vector<GameObject*>{&second, first}));
    EXPECT_EQ(Order(*first), 1);
    EXPECT_EQ(Order(second), 0);
    EXPECT_EQ(&Body(), first);
    EXPECT_TRUE(Framed(*first));
    EXPECT_TRUE(Handler(*first).Locked);
    EXPECT_EQ(Held(), Handler(*first).GetInstanceID());
    EXPECT_EQ(DeleteTrigger::Instance->TargetObject.Get(), first);
    // Thirty frames are enough for the trash's slide to finish, which is why this count is used
    // before each check of its progress.
    Frames(30);
    EXPECT_EQ(TrashSlide().progress(), 1) << "the trash is offered";
    const float scale = first->transform.localScale.x;
    Controller().OnPinch(-300);
    EXPECT_LT(first->transform.localScale.x, scale) << "gestures act while the body is held";

    MoveTo(Finger, ScreenOf(*first), TrashCentre());
    // The release below deletes only because the pointer is over the trash, and the grown icon
    // confirms that it is.
    EXPECT_FLOAT_EQ(TrashIconScale(), 1.2f);
    Input::PointerUp(Finger, TrashCentre());
    EXPECT_TRUE(Played("effect_delete"));
    // The body leaves the scene with the next frame, so child count and current body are checked
    // after it.
    Frames(1);
    EXPECT_EQ(Bodies(), (std::vector<GameObject*>{&second}));
    EXPECT_EQ(Controller().gameObject()->childCount(), 1);
    EXPECT_EQ(&Body(), &second);
    EXPECT_EQ(Held(), 0);
    EXPECT_FLOAT_EQ(TrashIconScale(), 1);

    // A single body is never offered to the trash.
    Frames(30);
    Input::PointerDown(Finger, ScreenOf(second));
    EXPECT_TRUE(Framed(second));
    Frames(30);
    // With one body left, a press still frames it, but the trash stays away.
    EXPECT_EQ(TrashSlide().progress(), 0);
    Input::PointerUp(Finger, ScreenOf(second));
    EXPECT_FALSE(Framed(second));
}

TEST_F(DragAndDropTest, DraggingABodyAcrossTheTrashMovesItAndDeletesNothing) {
    GameObject& second = AddBody(1.8f);
    const Vector2 start = ScreenOf(second);
    Input::PointerDown(Finger, start);
    Frames(30);
    const Vector2 dragging = start + Vector2{0, -20};  // past the drag threshold
    MoveTo(Finger, start, dragging);
    // Measured after the drag has begun, so that the movement spent on passing the threshold does
    // not enter the comparison.
    const Vector3 before = second.position();
    const Vector2 away = dragging + Vector2{-20, -40};
    MoveTo(Finger, dragging, away);
    const Vector3 moved = second.position() - before;
    const Camera& camera = *Camera::main();
    // The finger's path converted to world units: the difference between two converted points, to
    // be matched by the difference in the body's position.
    const Vector3 finger =
        camera.ScreenToWorldPoint({away.x, away.y, 0}) - camera.ScreenToWorldPoint({dragging.x, dragging.y, 0});
    EXPECT_NEAR(moved.x, finger.x, 1e-4);
    EXPECT_NEAR(moved.y, finger.y, 1e-4) << "the body follows the finger exactly";

    MoveTo(Finger, away, TrashCentre());
    EXPECT_FLOAT_EQ(TrashIconScale(), 1.2f);
    // Leaving the trash undoes the icon's growth. What counts is where the finger lifts, so
    // passing over the trash deletes nothing.
    MoveTo(Finger, TrashCentre(), away);
    EXPECT_FLOAT_EQ(TrashIconScale(), 1);
    Input::PointerUp(Finger, away);
    Frames(1);
    EXPECT_EQ(Bodies().size(), 2u);
    EXPECT_FALSE(Played("effect_delete"));
    EXPECT_FALSE(Handler(second).Locked);
    EXPECT_FALSE(Framed(second));
}

TEST_F(DragAndDropTest, ASecondFingerOnAnotherBodyIsIgnoredButItsReleaseStillLetsGo) {
    GameObject& second = AddBody(1.8f);
    Input::PointerDown(Finger, ScreenOf(*first));
    const int holder = Handler(*first).GetInstanceID();
    const Vector3 secondAt = second.position();
    // The first finger already holds a body, so this press must not take over the hold, lock the
    // second body or make it current.
    Input::PointerDown(SecondFinger, ScreenOf(second));
    EXPECT_EQ(Held(), holder);
    EXPECT_FALSE(Handler(second).Locked);
    EXPECT_EQ(&Body(), first);
    MoveTo(SecondFinger, ScreenOf(second), ScreenOf(second) + Vector2{30, 0});
    EXPECT_EQ(second.position().x, secondAt.x) << "only the held object follows a drag";
    Input::PointerUp(SecondFinger, ScreenOf(second));
    // The hold belongs to the first finger: its id outlasts the other finger's release and drops
    // to 0 only when the first finger lifts.
    EXPECT_EQ(Held(), holder);
    Input::PointerUp(Finger, ScreenOf(*first));
    EXPECT_EQ(Held(), 0);
}

// The clear button replaces the current body and clears the decorations; a body also goes
// when it is destroyed some other way. A held object that goes away takes its hold with it.
struct GoneWhileHeld {
    const char* name;
    // Selects what is held: a freshly spawned decoration when true, otherwise the first body.
    bool decoration;
    // Has to make the held object go away by the end of the next frame. It receives that object,
    // though a way that clears by other means may ignore it.
    std::function<void(GameObject& held)> goAway;
};

class HeldObjectGoneTest : public DragAndDropTest, public testing::WithParamInterface<GoneWhileHeld> {};

TEST_P(HeldObjectGoneTest, EndsTheHoldAndTheFingerPicksNothingUpUntilLifted) {
    // Two bodies are needed: the trash is not offered for a single one, and one must remain to be
    // picked up afterwards.
    GameObject& second = AddBody(1.8f);
    GameObject& held = GetParam().decoration ? Spawn(1) : *first;
    Frames(1);
    const Vector2 at = ScreenOf(held);
    Input::PointerDown(Finger, at);
    ASSERT_EQ(Held(), Handler(held).GetInstanceID());
    Frames(30);
    // The trash has to be out first, or its later absence would prove nothing.
    ASSERT_EQ(TrashSlide().progress(), 1);

    // Turns false once the object is destroyed. The plain reference to the held object must not be
    // used after that, so the test asks this one.
    const Ref<GameObject> alive(&held);
    GetParam().goAway(held);
    Frames(1);
    ASSERT_FALSE(alive);
    EXPECT_EQ(Held(), 0);
    EXPECT_FALSE(DeleteTrigger::Instance->Shown);
    Frames(30);
    EXPECT_EQ(TrashSlide().progress(), 0) << "the trash slid away";
    for (const auto& body : UIController::Instance->BodyList) EXPECT_FALSE(Framed(*body));
    // Read from whichever body is current after the loss, since that is the one gestures would act
    // on.
    const float scale = Body().transform.localScale.x;
    const float turn = Body().transform.localRotation;
    Controller().OnPinch(-300);
    Controller().OnTwist(30);
    EXPECT_EQ(Body().transform.localScale.x, scale) << "gestures are off";
    EXPECT_EQ(Body().transform.localRotation, turn);

    // The finger still down moves nothing, and its release lets nothing go.
    const auto positions = [] {
        // Gathers every object that can be dragged, so the comparison catches movement of any of
        // them and not just of the current body.
        std::vector<Vector3> all;
        for (GameObject* object : World::Instance().AllObjects())
            if (object->GetComponent<InteractionController>()) all.push_back(object->position());
        return all;
    };
    const auto before = positions();
    MoveTo(Finger, at, at + Vector2{0, -40});
    EXPECT_EQ(positions(), before);
    Input::PointerUp(Finger, at + Vector2{0, -40});
    EXPECT_EQ(Held(), 0);

    // Another finger picks up a body again, and pinching acts on it.
    Input::PointerDown(SecondFinger, ScreenOf(second));
    EXPECT_EQ(Held(), Handler(second).GetInstanceID());
    Controller().OnPinch(-300);
    EXPECT_LT(second.transform.localScale.x, scale);
    Input::PointerUp(SecondFinger, ScreenOf(second));
    EXPECT_EQ(Held(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachWay, HeldObjectGoneTest,
                         testing::Values(GoneWhileHeld{"BodyReplacedByTheClearButton", false,
                                                       [](GameObject&) { UIController::Instance->ResetBody(); }},
                                         GoneWhileHeld{"DecorationCleared", true,
                                                       [](GameObject&) { DecorationController::Instance->ClearDecoration(); }},
                                         GoneWhileHeld{"BodyDestroyed", false,
                                                       [](GameObject& held) {
                                                           // The list entry and the current body are redirected
                                                           // before the destruction, so neither still refers to
                                                           // the destroyed object when the next frame runs.
                                                           std::erase(UIController::Instance->BodyList, Ref<GameObject>(&held));
                                                           BodyController::Instance->Body =
                                                               UIController::Instance->BodyList.back();
                                                           GameObject::Destroy(&held);
                                                       }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DragAndDropTest, TheTrashRemovesTheBodyDroppedOnItWhicheverIsCurrent) {
    GameObject& second = AddBody(1.8f);
    Input::PointerDown(Finger, ScreenOf(*first));
    Frames(30);
    const Ref<GameObject> dropped(first);
    // The add button, tapped with another finger, makes the new body current.
    GameObject& third = AddBody(0.3f);
    // From here the held body and the current body differ, which is the point of the test: the
    // drop must remove the first and leave the third.
    ASSERT_EQ(&Body(), &third);
    MoveTo(Finger, ScreenOf(*first), TrashCentre());
    Input::PointerUp(Finger, TrashCentre());
    EXPECT_TRUE(Played("effect_delete"));
    Frames(1);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Bodies(), (std::vector<GameObject*>{&second, &third}));
    // The two survivors move down one place each, from 1 and 2 to 0 and 1.
    EXPECT_EQ(Order(second), 0);
    EXPECT_EQ(Order(third), 1);
    EXPECT_EQ(&Body(), &third);

    // The first body in the list stays, even when it is the one named.
    Controller().RemoveBody(&second);
    Frames(1);
    // The second body now stands at position 0, and that position is protected even when its body
    // is passed explicitly.
    EXPECT_EQ(Bodies(), (std::vector<GameObject*>{&second, &third}));
}

// A second finger's release slides the trash away under the held object.
class TrashSlidAwayTest : public DragAndDropTest, public testing::WithParamInterface<bool> {};

TEST_P(TrashSlidAwayTest, DeletesNothingDroppedWhereItWas) {
    const bool decoration = GetParam();
    GameObject& second = AddBody(1.8f);
    GameObject& held = decoration ? Spawn(1) : second;
    Frames(1);
    Input::PointerDown(Finger, ScreenOf(held));
    ASSERT_EQ(Held(), Handler(held).GetInstanceID());
    Frames(30);
    // Stored while the trash is fully out. The release further down uses this same point after the
    // trash has left it.
    const Vector2 trash = TrashCentre();
    MoveTo(Finger, ScreenOf(held), trash);
    ASSERT_FLOAT_EQ(TrashIconScale(), 1.2f);

    Input::PointerDown(SecondFinger, ScreenOf(*first));
    // This finger never had the hold, yet its release sends the trash away while the first finger
    // still holds its object at the same spot.
    Input::PointerUp(SecondFinger, ScreenOf(*first));
    Frames(30);
    ASSERT_EQ(TrashSlide().progress(), 0);
    const Ref<GameObject> alive(&held);
    // The held object's finger has not moved since the trash left, so no event told it that it was
    // out of the trash. The drop must still delete nothing.
    Input::PointerUp(Finger, trash);
    Frames(1);
    EXPECT_TRUE(alive);
    EXPECT_EQ(Bodies().size(), 2u);
    EXPECT_FALSE(Played("effect_delete"));
}

// Runs the test with false for the body and true for the decoration, and names the two cases
// accordingly.
INSTANTIATE_TEST_SUITE_P(BodyOrDecoration, TrashSlidAwayTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Decoration" : "Body"; });

TEST_F(DragAndDropTest, AFingerThatHoldsNothingDeletesNothingOnTheSlidingTrash) {
    GameObject& second = AddBody(1.8f);
    Input::PointerDown(Finger, ScreenOf(second));
    Frames(30);
    // Remembered while the trash is out, because it starts to slide away as soon as the finger
    // lifts.
    const Vector2 trash = TrashCentre();
    Input::PointerUp(Finger, ScreenOf(second));
    // One frame only; waiting for the slide to finish would remove the trash the finger is meant
    // to reach.
    Frames(1);
    // Quick enough to catch the trash on its way out, the same finger on the empty stage.
    Input::PointerDown(Finger, {20, 470});
    ASSERT_EQ(Held(), 0);
    MoveTo(Finger, {20, 470}, trash);
    Input::PointerUp(Finger, trash);
    Frames(1);
    // Without a hold there is nothing to drop, so crossing and releasing over the trash must leave
    // both bodies, including the one released just before.
    EXPECT_EQ(Bodies().size(), 2u);
}

class ColourBoxTest : public DragAndDropTest {
protected:
    void SetUp() override {
        DragAndDropTest::SetUp();
        // The menu's colour box for the open category, shown as choosing a prop shows it.
        box = UIController::Instance->ThirContentDup->Find("ColorBox");
        ASSERT_TRUE(box);
        box->SetActive(true);
        // Plays a frame with the box visible, so that the outside-press check is running before a
        // test taps.
        Frames(1);
    }
    static CheckUIObject& Check() { return *UIController::Instance->gameObject()->GetComponent<CheckUIObject>(); }
    Vector2 BoxCentre() const {
        Canvas::LayoutAll();
        return box->GetComponent<RectTransform>()->ScreenCenter();
    }
    // Frames as the game loop runs them: "this frame" input ends with each.
    static void Frame() {
        // The frame must run before the input is ended, otherwise the check would never see a
        // press that counts for this frame only.
        Frames(1);
        Input::EndFrame();
    }
    // Press and release fall into separate frames, unlike the quick tap written out in one of the
    // tests below.
    static void Tap(Vector2 at) {
        Input::PointerDown(Finger, at);
        Frame();
        Input::PointerUp(Finger, at);
        Frame();
    }

    GameObject* box = nullptr;
};

TEST_F(ColourBoxTest, APressInsideKeepsTheBoxOpenAndAPressElsewhereClosesIt) {
    ASSERT_TRUE(Check().enabled()) << "the shown box switches the check on";
    // The check watches one object at a time, and showing the box makes it that object.
    EXPECT_EQ(Check().TargetObj.Get(), box);
    Tap(BoxCentre());
    EXPECT_TRUE(box->activeSelf());
    Tap({20, 470});  // the empty stage near the top
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(Check().enabled()) << "the hidden box switches the check off";
}

TEST_F(ColourBoxTest, ThePressThatOpensABoxDoesNotCloseIt) {
    box->SetActive(false);
    Frame();
    // A quick tap: press and release reach the game in one frame, and the release opens the box.
    Input::PointerDown(Finger, {20, 470});
    Input::PointerUp(Finger, {20, 470});
    // Stands for what the release does. The press is outside the box and still counts as this
    // frame's when the check first runs, but it happened before the box was shown and must not
    // close it.
    box->SetActive(true);
    Frame();
    EXPECT_TRUE(box->activeSelf());
    Tap({20, 470});
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ColourBoxTest, APressOnAViewInFrontOfTheGameLeavesTheBoxOpen) {
    // What the desktop's rewarded video puts over the whole screen.
    GameObject* video = GameObject::Create("RewardedVideo");
    video->AddComponent<RectTransform>();
    // The high order puts this canvas in front of the game's own, so it is the one that receives
    // the press.
    video->AddComponent<Canvas>()->sortingOrder = 29000;
    GameObject* backdrop = GameObject::Create("Backdrop", video);
    // Stretched over the whole screen, so the tap point is covered; without the image there would
    // be nothing to hit.
    backdrop->AddComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>();
    Tap({20, 470});
    EXPECT_TRUE(box->activeSelf()) << "the press was the video's";
    GameObject::Destroy(video);
    Frame();
    // The same point again with the cover gone: now the press reaches the game and closes the box,
    // so the cover made the difference.
    Tap({20, 470});
    EXPECT_FALSE(box->activeSelf());
}

TEST_F(ColourBoxTest, APressOnABodyWhileABoxIsOpenOnlyTakesTheHold) {
    // Makes another body current, so the check below can show that pressing the first one does not
    // switch back to it.
    AddBody(1.8f);
    const float scale = first->transform.localScale.x;
    Input::PointerDown(Finger, ScreenOf(*first));
    EXPECT_EQ(Held(), Handler(*first).GetInstanceID());
    // The id is taken, but none of the usual effects of a press follow: no lock, no frame, no
    // gestures, and no trash even though two bodies exist.
    EXPECT_FALSE(Handler(*first).Locked);
    EXPECT_FALSE(Framed(*first));
    EXPECT_NE(&Body(), first) << "no bring to front, no current body";
    Controller().OnPinch(-300);
    EXPECT_EQ(first->transform.localScale.x, scale) << "no gestures";
    // The press is weighed by the outside-press check during the frame, so the box closes here and
    // not at the moment of the press.
    Frames(1);
    EXPECT_FALSE(box->activeSelf()) << "a press on the body is a press outside the box";
    Frames(30);
    EXPECT_EQ(TrashSlide().progress(), 0);
    Input::PointerUp(Finger, ScreenOf(*first));
    EXPECT_EQ(Held(), 0);
}

TEST_F(DragAndDropTest, DecorationsAreDrawnInSpawnOrderWithBoxesAtTheBottom) {
    EXPECT_EQ(DrawOrder(Spawn(0)), 1);
    EXPECT_EQ(DrawOrder(Spawn(1)), 2);
    GameObject& box = Spawn(DecorationController::BoxIndex);
    // Boxes do not take the next number: after 1 and 2 this one gets 0, behind the others.
    EXPECT_EQ(DrawOrder(box), 0);
    for (const float c : {box.transform.localPosition.x, box.transform.localPosition.y}) {
        // Only the range of the position is checked: both coordinates lie between 0 and 0.5.
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 0.5f);
    }
    DecorationController::Instance->ClearDecoration();
    Frames(1);
    for (const auto& parent : DecorationController::Instance->ParentTrans) EXPECT_EQ(parent->childCount(), 0);
    // Clearing restarts the numbering at 0, whereas the first decoration in a fresh scene got 1.
    EXPECT_EQ(DrawOrder(Spawn(0)), 0) << "the first after a clear";
    EXPECT_EQ(DrawOrder(Spawn(2)), 1);
    // An index without a parent has to throw instead of reading past the end of the list.
    EXPECT_THROW(DecorationController::Instance->SpawnDecoration(5, nullptr), std::out_of_range);
}

TEST_F(DragAndDropTest, APropMenuDecorationSpawnsInItsCategorysLayer) {
    UIController::Instance->FirIndex = 4;
    // Spawn takes no index, so the layer comes from the open menu category: second index 2 leads
    // to parent 2.
    UIController::Instance->SecIndex = 2;
    ItemsOf(Data().DataProps.FoodList).front()->Spawn();
    EXPECT_EQ(DecorationController::Instance->ParentTrans[2]->childCount(), 1);
}

TEST_F(DragAndDropTest, ADecorationDroppedOnTheTrashIsDestroyedAndTheBodiesStay) {
    GameObject& decoration = Spawn(1);
    Frames(1);
    const Ref<GameObject> alive(&decoration);
    const auto orderBefore = Bodies();
    Input::PointerDown(Finger, ScreenOf(decoration));
    EXPECT_TRUE(Handler(decoration).Locked);
    EXPECT_EQ(DeleteTrigger::Instance->TargetObject.Get(), &decoration);
    EXPECT_FALSE(Framed(*first));
    // Unlike a pressed body, a decoration neither changes the order of the bodies nor becomes the
    // current one.
    EXPECT_EQ(Bodies(), orderBefore);
    EXPECT_EQ(&Body(), first);
    Frames(30);
    EXPECT_EQ(TrashSlide().progress(), 1) << "offered even with a single body";
    MoveTo(Finger, ScreenOf(decoration), TrashCentre());
    Input::PointerUp(Finger, TrashCentre());
    Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Bodies(), orderBefore);
    // The delete sound belongs to bodies; a decoration goes without it.
    EXPECT_FALSE(Played("effect_delete"));
}

TEST_F(DragAndDropTest, APanelTakesItsDismissingTapOnlyAfterItsDelay) {
    for (const EFadeType fade : {EFadeType::Hide, EFadeType::Destory}) {
        SCOPED_TRACE(static_cast<int>(fade));
        GameObject* panel = GameObject::Create("Panel", UIController::Instance->gameObject());
        panel->AddComponent<RectTransform>()->Stretch();
        panel->AddComponent<Image>();
        auto* obscur = panel->AddComponent<ObscurInteractor>();
        // In seconds. Sixty frames make one second, so the first tap comes too early, and the
        // second, after 130 frames in all, comes just past the two seconds.
        obscur->DelayInteractSpan = 2;
        obscur->FadeType = fade;
        const Ref<GameObject> alive(panel);
        auto tap = [] {
            Input::PointerDown(Finger, {135, 240});
            Input::PointerUp(Finger, {135, 240});
            Frames(1);
        };
        Frames(60);
        tap();
        // Checks the reference first, because a destroyed panel could not be asked whether it is
        // active.
        ASSERT_TRUE(alive && panel->activeSelf()) << "one second in";
        Frames(70);
        tap();
        if (fade == EFadeType::Hide) {
            EXPECT_FALSE(panel->activeSelf());
            // Showing the panel again restarts its delay, so a tap one frame later is ignored
            // although the object has existed for much longer.
            panel->SetActive(true);
            Frames(1);
            tap();
            EXPECT_TRUE(panel->activeSelf()) << "each activation waits again";
            // The hidden variant leaves its panel in the scene; it covers the screen and would lie
            // in the way of the next round's panel.
            GameObject::Destroy(panel);
            Frames(1);
        } else {
            // In this mode the accepted tap destroys the panel, so only the reference is left to
            // check.
            EXPECT_FALSE(alive);
        }
    }
}

}  // namespace
