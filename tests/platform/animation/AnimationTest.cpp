// Tweens at chosen times, the back easing overshoot, animators and their timed events.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Easing.h"
#include "platform/animation/Tween.h"
#include "support/EngineTest.h"

namespace {
// Adds a coarse clock to the engine fixture; the tests that need finer frames step the world
// themselves.
class AnimationTest : public EngineTest {
protected:
    // Frames of 0.1 s make times easy to read.
    static void Advance(int tenths) {
        // Time is given as a whole number of frames, so Advance(5) is five separate steps of 0.1
        // s, not one step of 0.5 s; delays, clip events and destruction are handled frame by frame
        // as in a running game.
        for (int i = 0; i < tenths; ++i) World::Instance().Step(0.1f);
    }
};

TEST(Easing, EndsAreFixedAndBackCurvesOvershoot) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                      Ease::InBack, Ease::OutBack}) {
        // The back curves leave the range 0 to 1 on their way, yet must meet both ends like the
        // others, or a tween would jump at its start or finish.
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6);
    }
    // With overshoot 1.70158 the back-out curve peaks about 10% past its end, the back-in dips 10% below its start.
    float highest = 0, lowest = 0;
    // Steps of a thousandth are fine enough, since a curve is flat around its extreme: the
    // back-in's lowest point lies near t = 0.42, the back-out's highest near 0.58.
    for (int i = 0; i <= 1000; ++i) {
        highest = std::max(highest, Evaluate(Ease::OutBack, i / 1000.0f));
        lowest = std::min(lowest, Evaluate(Ease::InBack, i / 1000.0f));
    }
    EXPECT_NEAR(highest, 1.1, 0.001);
    EXPECT_NEAR(lowest, -0.1, 0.001);
    // The curve is t²((s + 1)t − s) with s = 1.70158; at t = 0.5 that is 0.25 × (1.35079 −
    // 1.70158), about −0.088.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f), 0.5f * 0.5f * (2.70158f * 0.5f - 1.70158f), 1e-6);
}

TEST_F(AnimationTest, TweensPlayBothWaysFromWhereTheyAreAfterTheirDelay) {
    GameObject* panel = GameObject::Create("Panel");
    auto* tween = panel->AddComponent<Tween>();
    tween->from = {0, 0, 0};
    tween->to = {100, 0, 0};
    tween->duration = 1;
    tween->delay = 0.2f;
    tween->ease = Ease::Linear;
    int finished = 0;
    tween->onFinished.AddListener([&] { ++finished; });
    Advance(1);  // start

    tween->PlayForward();
    // These two frames use up the delay of 0.2 s; the five after them are half of the duration,
    // hence 50.
    Advance(2);
    EXPECT_NEAR(panel->transform.localPosition.x, 0, 1e-3);  // still waiting
    Advance(5);
    EXPECT_NEAR(panel->transform.localPosition.x, 50, 1e-3);
    tween->PlayBackward();  // turns back from halfway
    // The delay holds for the way back too: two of these four frames wait and two move by 10 each,
    // so 50 becomes 30.
    Advance(4);
    EXPECT_NEAR(panel->transform.localPosition.x, 30, 1e-3);
    // Three frames cover the remaining 30; the other two show that the tween rests at its start
    // and does not run past it.
    Advance(5);
    EXPECT_NEAR(panel->transform.localPosition.x, 0, 1e-3);
    EXPECT_FALSE(tween->isPlaying());
    // The forward run was turned back halfway and never finished, so the one call belongs to the
    // backward run.
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimationTest, TweensDriveScaleSizeAndAlpha) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Box", canvas->gameObject(), {0, 0}, {100, 100});
    struct Case {
        TweenProperty property;
        Vector3 to;
    };
    for (const Case& c : {Case{TweenProperty::Scale, {2, 3, 1}}, Case{TweenProperty::Size, {300, 50, 0}},
                          Case{TweenProperty::Alpha, {0, 0, 0}}}) {
        auto* tween = image->gameObject()->AddComponent<Tween>();
        tween->property = c.property;
        // Alpha travels in x on a scale of 0 to 255; y and z play no part in this case.
        tween->from = c.property == TweenProperty::Alpha ? Vector3{255, 0, 0} : Vector3{1, 1, 1};
        tween->to = c.to;
        tween->duration = 0.5f;
        Advance(1);
        bool done = false;
        tween->PlayForward([&] { done = true; });
        // Six frames are 0.6 s, one more than the duration of 0.5 s needs.
        Advance(6);
        EXPECT_TRUE(done);
        GameObject::Destroy(tween);
        // Destruction waits for the end of a frame, so this step clears the old tween away before
        // the next round adds its own to the same object.
        Advance(1);
    }
    Canvas::LayoutAll();
    // The scale was set in the first round and still stands after two more tweens on the image:
    // each one touches its own property alone.
    EXPECT_EQ(image->transform().localScale, (Vector3{2, 3, 1}));
    EXPECT_EQ(image->rectTransform()->size(), (Vector2{300, 50}));
    EXPECT_EQ(image->color.a, 0);
}

TEST_F(AnimationTest, ScaleToOvershootsWithBackOutAndReplacesAnEarlierScaling) {
    GameObject* box = GameObject::Create("Box");
    box->transform.localScale = {0.5f, 0.5f, 1};
    bool shown = false;
    Tween::ScaleTo(*box, {1, 1, 1}, 0.2f, Ease::OutBack, [&] { shown = true; });
    float highest = 0;
    // Fifteen frames of 1/60 s make 0.25 s, enough to see a scaling of 0.2 s to its end, and they
    // sample the overshoot more finely than Advance would.
    for (int i = 0; i < 15; ++i) {
        World::Instance().Step(1.0f / 60);
        highest = std::max(highest, box->transform.localScale.x);
    }
    // The curve peaks at 1.1 of the way from 0.5 to 1, which is a scale of 1.05; the lower bound
    // of 1.02 leaves room for a peak that falls between two frames.
    EXPECT_GT(highest, 1.02f);
    EXPECT_TRUE(shown);
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 1);

    bool first = false, second = false;
    Tween::ScaleTo(*box, {0.5f, 0.5f, 1}, 0.2f, Ease::InBack, [&] { first = true; });
    World::Instance().Step(1.0f / 60);
    Tween::ScaleTo(*box, {2, 2, 1}, 0.1f, Ease::Linear, [&] { second = true; });
    // After 0.3 s the first scaling would also have been over, so its callback staying silent
    // shows that it was dropped and not merely late.
    Advance(3);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 2);
    EXPECT_TRUE(box->GetComponents<Tween>().empty());  // the helpers removed themselves
}

// A slide stands hidden from the start, comes out in its time and goes back; an element of a
// screen moves by its anchored position, leaving its transform to the layout.
TEST_F(AnimationTest, SlideStartsHiddenAndMovesAnElementsAnchoredPosition) {
    GameObject* canvas = MakeCanvas()->gameObject();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {100, 100});
    Tween* slide = Tween::Slide(*panel->gameObject(), {0, -560}, {0, 40});
    // No frame has run yet: Slide itself puts the panel at its hidden place, so it cannot flash on
    // the screen first.
    EXPECT_EQ(panel->anchoredPosition, (Vector2{0, -560}));
    slide->PlayForward();
    Advance(1);
    // The way is 600 long, from −560 to 40, so the panel must already be above −200 after 0.1 s.
    EXPECT_GT(panel->anchoredPosition.y, -560 + 0.6f * 600) << "eases out: most of the way in the first third";
    Advance(3);
    EXPECT_EQ(panel->anchoredPosition, (Vector2{0, 40}));
    slide->PlayBackward();
    Advance(4);
    EXPECT_EQ(panel->anchoredPosition, (Vector2{0, -560}));
}

TEST_F(AnimationTest, AnimatorStartsClipsFromBoolParametersAndFiresEventsOnceAtTheirTime) {
    GameObject* machine = GameObject::Create("Machine");
    GameObject* ball = GameObject::Create("Ball", machine);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Draw";
    clip->length = 1;
    clip->curves.push_back({"Ball", CurveProperty::PositionY, {{0, 0}, {1, 10}}});
    // The curve names Ball, a child of the object that holds the animator, so hiding the ball at
    // 0.75 s does not stop the clip that hides it.
    clip->curves.push_back({"Ball", CurveProperty::Active, {{0, 1}, {0.75f, 0}}});
    clip->events = {{0.5f, "OnAnimEnding"}, {1, "OnAnimEnd"}};
    const auto closed = SolidSprite(Color::Black()), open = SolidSprite(Color::White());
    clip->sprites.push_back({"Ball", {{0, closed}, {0.6f, open}}});
    auto* look = ball->AddComponent<SpriteRenderer>();
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->loop = true;
    idle->length = 0.3f;
    idle->events = {{0, "OnTick"}};

    auto* animator = machine->AddComponent<Animator>();
    animator->AddState("Idle", idle);
    animator->AddState("Draw", clip);
    animator->AddTransition("IsDrawing", true, "Draw");
    animator->AddTransition("IsDrawing", false, "Idle");
    std::vector<std::string> calls;
    // The name is captured by value because the loop variable is gone by the time an event fires;
    // the list is shared by reference.
    for (const char* name : {"OnAnimEnding", "OnAnimEnd", "OnTick"})
        animator->BindEvent(name, [&calls, name] { calls.push_back(name); });

    animator->SetBool("IsDrawing", false);
    // Ten frames make 1 s, and the next round would begin at 1.2 s, so a little rounding in the
    // times cannot change the count of four.
    Advance(10);  // the idle loop ticks at 0, 0.3, 0.6 and 0.9
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnTick"), 4);
    calls.clear();

    animator->SetBool("IsDrawing", true);
    Advance(4);
    // At 0.4 s the first event is still 0.1 s away, and the silence also shows that the Idle loop
    // was left and ticks no more.
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(ball->transform.localPosition.y, 4, 1e-3);
    Advance(1);
    EXPECT_EQ(calls, std::vector<std::string>{"OnAnimEnding"});
    EXPECT_EQ(look->sprite, closed);
    // Now at 0.8 s, past the sprite key at 0.6 and the Active key at 0.75.
    Advance(3);
    EXPECT_EQ(look->sprite, open);
    EXPECT_FALSE(ball->activeSelf());
    Advance(5);  // past the end: the last event once, and no more
    EXPECT_EQ(calls, (std::vector<std::string>{"OnAnimEnding", "OnAnimEnd"}));
    // The position went on to its last key and stays there, although the ball has been inactive
    // since 0.75 s.
    EXPECT_NEAR(ball->transform.localPosition.y, 10, 1e-3);
    EXPECT_TRUE(animator->GetBool("IsDrawing"));
}
}
