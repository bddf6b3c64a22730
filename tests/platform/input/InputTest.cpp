// Pointer routing: ray-cast order, click versus drag, enter and exit, several pointers.
#include <string>
#include <vector>

#include "platform/input/BoxCollider2D.h"
#include "platform/input/EventSystem.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/Button.h"
#include "support/EngineTest.h"

namespace {
// One log shared by all listeners, so a test can check the order of events across objects as well
// as within one.
std::vector<std::string> heard;

// Notes every pointer event as "<object>.<event>#<pointer id>".
class Listener : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Sum of the deltas of the drag events received, so movement before the drag began is missing
    // from it.
    Vector2 dragged;
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override {
        dragged = dragged + e.delta;
        Note("drag", e);
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        heard.push_back(gameObject()->name + "." + what + "#" + std::to_string(e.pointerId));
    }
};

// Returns the log and leaves it empty, so the next case or the next half of a test starts from
// nothing.
std::vector<std::string> Heard() { return std::exchange(heard, {}); }

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is a global and survives from test to test, so whatever an earlier one left
        // unread is dropped here.
        heard.clear();
        MakeCamera();
    }
    // A world object with a 4 x 4 unit collider (40 pixels) at (x, 0), drawn at `order`.
    static GameObject* WorldThing(const char* name, float x, int order) {
        SpriteRenderer* renderer = MakeSprite(name, SolidSprite(Color::White(), 400, 400));
        renderer->sortingOrder = order;
        renderer->gameObject()->transform.localPosition = {x, 0, 0};
        renderer->gameObject()->AddComponent<BoxCollider2D>()->size = {4, 4};
        renderer->gameObject()->AddComponent<Listener>();
        return renderer->gameObject();
    }
    static Vector2 Center() { return {Width / 2.0f, Height / 2.0f}; }
};

TEST_F(InputTest, RayCastsFindUserInterfaceFirstThenTheWorldFrontMostFirst) {
    GameObject* back = WorldThing("Back", 0, 0);
    // Half a unit is 5 pixels and the collider reaches 20 to each side, so both objects still
    // cover the center.
    GameObject* front = WorldThing("Front", 0.5f, 5);
    Canvas* canvas = MakeCanvas();
    Image* lower = MakeImage("Lower", canvas->gameObject(), {0, 0}, {100, 100});
    Image* upper = MakeImage("Upper", canvas->gameObject(), {0, 0}, {100, 100});
    // Ghost is made last, at the same place and size as the other two, and would be expected in
    // front of Upper; turning off raycastTarget must keep it out of every list below.
    Image* ghost = MakeImage("Ghost", canvas->gameObject(), {0, 0}, {100, 100});
    ghost->raycastTarget = false;

    EXPECT_EQ(EventSystem::RaycastAll(Center()),
              (std::vector<GameObject*>{upper->gameObject(), lower->gameObject(), front, back}));
    // -1 puts Front below Back's 0, which swaps the two world objects and leaves the interface
    // ahead of them.
    front->GetComponent<SpriteRenderer>()->sortingOrder = -1;
    EXPECT_EQ(EventSystem::RaycastAll(Center()),
              (std::vector<GameObject*>{upper->gameObject(), lower->gameObject(), back, front}));
    // A canvas behind the world (the stage background) comes after the world.
    canvas->behindWorld = true;
    EXPECT_EQ(EventSystem::RaycastAll(Center()),
              (std::vector<GameObject*>{back, front, upper->gameObject(), lower->gameObject()}));
    // Outside everything, nothing.
    EXPECT_TRUE(EventSystem::RaycastAll({1, 1}).empty());
}

TEST_F(InputTest, SortingGroupsDecideWhichBodyIsHit) {
    GameObject* a = GameObject::Create("BodyA");
    GameObject* b = GameObject::Create("BodyB");
    // The two bodies coincide, and their sprites are on a Skin rather than on the object with the
    // collider. The order therefore has to come from the group: first 1 puts a in front, then 2
    // puts b above it.
    for (GameObject* body : {a, b}) {
        body->AddComponent<BoxCollider2D>()->size = {2, 2};
        MakeSprite("Skin", SolidSprite(Color::White()), body);
        body->AddComponent<SortingGroup>();
    }
    a->GetComponent<SortingGroup>()->sortingOrder = 1;
    EXPECT_EQ(EventSystem::RaycastAll(Center()).front(), a);
    b->GetComponent<SortingGroup>()->sortingOrder = 2;
    EXPECT_EQ(EventSystem::RaycastAll(Center()).front(), b);
}

TEST_F(InputTest, ClickIsPressAndReleaseOnTheSameObjectWithoutADrag) {
    WorldThing("Thing", 0, 0);
    const Vector2 at = Center();
    struct Case {
        const char* what;
        Vector2 moveBy;  // while pressed
        std::vector<std::string> expected;
    };
    // The wobble is 5 pixels long and still clicks, while 12 pixels make a drag and cost the
    // click. The last case leaves the collider, which ends 20 pixels from the center, so the exit
    // comes before the drag begins; up and end still go to the pressed object, and there is no
    // second exit.
    const Case cases[] = {
        {"still", {0, 0}, {"Thing.enter#-1", "Thing.down#-1", "Thing.up#-1", "Thing.click#-1", "Thing.exit#-1"}},
        {"a wobble under the threshold",
         {3, 4},
         {"Thing.enter#-1", "Thing.down#-1", "Thing.up#-1", "Thing.click#-1", "Thing.exit#-1"}},
        {"a drag",
         {12, 0},
         {"Thing.enter#-1", "Thing.down#-1", "Thing.begin#-1", "Thing.drag#-1", "Thing.up#-1", "Thing.end#-1", "Thing.exit#-1"}},
        {"off the object",
         {0, 80},
         {"Thing.enter#-1", "Thing.down#-1", "Thing.exit#-1", "Thing.begin#-1", "Thing.drag#-1", "Thing.up#-1", "Thing.end#-1"}},
    };
    for (const Case& c : cases) {
        Input::PointerDown(Input::MousePointerId, at);
        // The still case sends no move at all, only a press and a release.
        if (c.moveBy.Length() > 0) Input::PointerMove(Input::MousePointerId, at + c.moveBy);
        Input::PointerUp(Input::MousePointerId, at + c.moveBy);
        EXPECT_EQ(Heard(), c.expected) << c.what;
    }
}

TEST_F(InputTest, DragEventsCarryTheirDeltas) {
    GameObject* thing = WorldThing("Thing", 0, 0);
    Input::PointerDown(Input::MousePointerId, Center());
    for (int step = 1; step <= 4; ++step)
        Input::PointerMove(Input::MousePointerId, Center() + Vector2{5.0f * step, -2.0f * step});
    Input::PointerUp(Input::MousePointerId, Center() + Vector2{20, -8});
    // The drag begins past the threshold (at the second step); each drag reports its own step.
    EXPECT_EQ(thing->GetComponent<Listener>()->dragged, (Vector2{15, -6}));
}

TEST_F(InputTest, EnterAndExitFollowAPressedPointerAcrossObjects) {
    Canvas* canvas = MakeCanvas();
    Image* trash = MakeImage("Trash", canvas->gameObject(), {0, 500}, {300, 300});
    trash->gameObject()->AddComponent<Listener>();
    WorldThing("Body", 0, 0);
    const Vector2 body = Center();
    // No frame is stepped here, so the layout is run by hand before the trash's place on the
    // screen is read.
    Canvas::LayoutAll();
    const Vector2 trashAt = trash->rectTransform()->ScreenCenter();

    // The drag belongs to the pressed body for as long as the pointer is held, so the body hears
    // each drag even over the trash. Within one move, exit and enter come before the drag. The
    // release gives no click, since a drag has begun.
    Input::PointerDown(3, body);
    Input::PointerMove(3, trashAt);
    Input::PointerMove(3, body);
    Input::PointerMove(3, trashAt);
    Input::PointerUp(3, trashAt);
    // Released over the trash: the body hears its release first, then the trash its exit.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Body.enter#3", "Body.down#3", "Body.exit#3", "Trash.enter#3", "Body.begin#3",
                                                 "Body.drag#3", "Trash.exit#3", "Body.enter#3", "Body.drag#3", "Body.exit#3",
                                                 "Trash.enter#3", "Body.drag#3", "Body.up#3", "Body.end#3", "Trash.exit#3"}));
}

TEST_F(InputTest, TwoPointersAreTrackedApartAndMultiTouchOffDropsTheSecond) {
    WorldThing("Left", -3, 0);
    WorldThing("Right", 3, 0);
    // One unit is 10 pixels, so 30 pixels to either side is the middle of each object.
    const Vector2 left = Center() + Vector2{-30, 0}, right = Center() + Vector2{30, 0};
    Input::PointerDown(0, left);
    Input::PointerDown(1, right);
    // The first pointer is released while the second is still down; each must get its own click
    // and exit under its own id.
    Input::PointerUp(0, left);
    Input::PointerUp(1, right);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Left.enter#0", "Left.down#0", "Right.enter#1", "Right.down#1", "Left.up#0",
                                                 "Left.click#0", "Left.exit#0", "Right.up#1", "Right.click#1", "Right.exit#1"}));

    Input::multiTouchEnabled = false;
    // With multi-touch off, the second press is not counted as a touch, and neither it nor its
    // release reaches the Right object.
    Input::PointerDown(0, left);
    Input::PointerDown(1, right);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::PointerUp(1, right);
    Input::PointerUp(0, left);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Left.enter#0", "Left.down#0", "Left.up#0", "Left.click#0", "Left.exit#0"}));
}

TEST_F(InputTest, PollingSeesADownOnlyInItsFrameAndHeldUntilRelease) {
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The pointer has id 5 and is not the mouse, yet the polled mouse button 0 answers for it.
    Input::PointerDown(5, Center());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::anyKey());
    // Ending the frame clears only the "went down" answer; the button still counts as held until
    // its release.
    Input::EndFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::PointerUp(5, Center());
    // A release shows at once, without waiting for the frame to end. The key below follows the
    // same rule.
    EXPECT_FALSE(Input::anyKey());
    Input::KeyDown(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKey());
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::KeyUp(KeyCode::Escape);
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, ButtonsClickOnlyWhileInteractableAndShowTheirPressedPicture) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Start", canvas->gameObject(), {0, 0}, {400, 200});
    image->sprite = SolidSprite(Color::White());
    auto* button = image->gameObject()->AddComponent<Button>();
    button->spriteState.pressedSprite = SolidSprite(Color::Black());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Canvas::LayoutAll();
    const Vector2 at = image->rectTransform()->ScreenCenter();
    Input::PointerDown(Input::MousePointerId, at);
    // The pressed picture replaces what is shown and not the image's own sprite, so the release
    // can bring that sprite back.
    EXPECT_EQ(image->shownSprite(), button->spriteState.pressedSprite);
    Input::PointerUp(Input::MousePointerId, at);
    EXPECT_EQ(image->shownSprite(), image->sprite);
    EXPECT_EQ(clicks, 1);

    // A button that is not interactable ignores the whole press: its picture stays the same and
    // the click count remains 1.
    button->SetInteractable(false);
    Input::PointerDown(Input::MousePointerId, at);
    EXPECT_EQ(image->shownSprite(), image->sprite);
    Input::PointerUp(Input::MousePointerId, at);
    EXPECT_EQ(clicks, 1);
}
}
