/*
 * Checks when coroutines run and when they end. The runner's routines write the current frame
 * number into its marks at each point they reach, so a test starts a routine, runs frames and
 * reads from the marks exactly when each wait was over. The fixture spends frame 1 on starting the
 * runner, so the expected numbers count on from 1. The later tests end routines through a handle,
 * through their object or by an exception, and look for marks that must not appear.
 */
#include <stdexcept>
#include <vector>

#include "support/WorldTest.h"

namespace {
// Each routine notes the frame at which it passes each of its waits.
class Runner : public Component {
public:
    std::vector<int> marks;
    bool flag = false;

    // Leaves count + 1 marks: one at the start, before any wait, and one after each frame waited.
    Routine WaitFrames(int count) {
        marks.push_back(Time::frameCount);
        for (int i = 0; i < count; ++i) {
            co_await NextFrame{};
            marks.push_back(Time::frameCount);
        }
    }
    Routine WaitSeconds(double seconds) {
        co_await Seconds{seconds};
        marks.push_back(Time::frameCount);
    }
    Routine WaitFlag() {
        // The condition reads the runner through this, so the routine must not outlive its
        // component.
        co_await Until{[this] { return flag; }};
        marks.push_back(Time::frameCount);
    }
    Routine Nested() {
        co_await WaitFrames(2);
        // The minus sign tells the caller's own mark from those of the routine it waited for.
        marks.push_back(-Time::frameCount);
    }
    Routine Throws() {
        // Waits first, so that the exception comes while a frame resumes the routine and not
        // inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public WorldTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        WorldTest::SetUp();
        runner = GameObject::Create("runner")->AddComponent<Runner>();
        Frames(1);  // frame 1: the runner has started
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    runner->StartCoroutine(runner->WaitFrames(3));
    // The first mark is there before another frame has run.
    EXPECT_EQ(runner->marks, (std::vector<int>{1}));
    Frames(3);
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, SecondsCountGameTime) {
    runner->StartCoroutine(runner->WaitSeconds(0.5));  // 30 frames of 1/60 s
    Frames(29);
    EXPECT_TRUE(runner->marks.empty());
    Frames(1);
    // Started in frame 1 and due 30 frames later, in frame 31; the 29 frames above fall one short.
    EXPECT_EQ(runner->marks, (std::vector<int>{31}));
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    runner->StartCoroutine(runner->WaitFlag());
    Frames(5);
    EXPECT_TRUE(runner->marks.empty());
    runner->flag = true;
    Frames(1);
    // Five frames after frame 1 make frame 6; the flag is set after it, so frame 7 is the first to
    // see it.
    EXPECT_EQ(runner->marks, (std::vector<int>{7}));
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsCallerGoesOn) {
    runner->StartCoroutine(runner->Nested());
    Frames(3);
    // The caller goes on in frame 3, the very frame in which the inner routine ends, with no extra
    // frame lost between them.
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 2, 3, -3}));
}

TEST_F(RoutineTest, AHandleStopsOneRoutine) {
    auto stopped = runner->StartCoroutine(runner->WaitSeconds(0.1));
    runner->StartCoroutine(runner->WaitFlag());
    EXPECT_TRUE(runner->IsRunning(stopped));
    runner->StopCoroutine(stopped);
    EXPECT_FALSE(runner->IsRunning(stopped));
    runner->flag = true;
    // The stopped wait of 0.1 s would have ended after about 6 frames; 20 leave no doubt, and the
    // one mark, 2, comes from the flag.
    Frames(20);
    EXPECT_EQ(runner->marks, (std::vector<int>{2}));
}

TEST_F(RoutineTest, NeverResumesAfterItsObjectIsDeactivatedOrDestroyed) {
    runner->StartCoroutine(runner->WaitFrames(5));
    runner->gameObject()->SetActive(false);
    Frames(2);
    runner->gameObject()->SetActive(true);
    Frames(2);
    // Hiding the object ends its routines for good instead of pausing them, so activating it again
    // adds no marks.
    EXPECT_EQ(runner->marks, (std::vector<int>{1}));

    runner->StartCoroutine(runner->WaitFrames(5));
    GameObject::Destroy(runner->gameObject());
    // The runner is gone after these frames and must not be read, so the check asks the world
    // instead.
    Frames(3);
    EXPECT_TRUE(World::Instance().roots().empty());
}

TEST_F(RoutineTest, InactiveComponentStartsNothing) {
    runner->SetEnabled(false);
    EXPECT_FALSE(runner->StartCoroutine(runner->WaitFrames(1)));
    ExpectErrorLogged("cannot start");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    runner->StartCoroutine(runner->Throws());
    runner->StartCoroutine(runner->WaitFrames(2));
    Frames(2);
    ExpectErrorLogged("routine broke");
    // The exception comes in frame 2 from the routine started first; the other still runs in that
    // frame and the next.
    EXPECT_EQ(runner->marks, (std::vector<int>{1, 2, 3}));
}
}
