/*
 * Checks which life-cycle calls a component gets, and in what order, as its object is created,
 * hidden, disabled, destroyed or throws. Recorder components append their calls to one shared
 * list; a test changes the tree, runs frames and takes the list to compare it with the expected
 * sequence. Taking empties the list, so each comparison covers what happened since the last one.
 * Further components change the tree from within their own Update, where the world is walking its
 * lists, and the world's counts show which components a frame visits.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "support/WorldTest.h"

namespace {
// Kept outside the components, since OnDestroy has to be read after its component is gone.
std::vector<std::string> events;

// Records every life-cycle call as "<object>.<call>".
class Recorder : public Component {
public:
    bool throwInUpdate = false;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Thrown after the note, so a failing Update still shows in the list.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }

private:
    void Note(const char* call) { events.push_back(gameObject()->name + "." + call); }
};

class LifeCycleTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The list outlives a test, so whatever the previous one left behind has to go.
        events.clear();
    }
    static std::vector<std::string> Take() { return std::exchange(events, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifeCycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject::Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    // The first frame gives Start and Update, the second an Update alone.
    Frames(2);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifeCycleTest, InactiveObjectWakesOnFirstActivationAndSleepsWhileHidden) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child is active itself but its parent is hidden, so adding the component does not wake
    // it yet.
    GameObject::Create("c", parent)->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    Frames(1);
    parent->SetActive(false);
    Frames(1);
    parent->SetActive(true);
    Frames(1);
    // Awake and Start come once in a lifetime; the second activation brings OnEnable and goes
    // straight on to Update.
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST_F(LifeCycleTest, DisabledComponentGetsNoUpdate) {
    auto* recorder = GameObject::Create("a")->AddComponent<Recorder>();
    // Disabled after waking but before any frame, so Start stays due and comes in the first frame
    // that finds the component enabled.
    recorder->SetEnabled(false);
    Frames(1);
    recorder->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifeCycleTest, DestroyWaitsForTheEndOfTheFrameAndTearsDownChildrenFirst) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<Recorder>();
    GameObject::Create("c", parent)->AddComponent<Recorder>();
    // The Refs turn empty when their objects die, which the bare pointers cannot tell.
    Ref<GameObject> parentRef(parent), childRef(parent->GetChild(0));
    Frames(1);
    Take();

    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "destruction is deferred";
    EXPECT_TRUE(parent->IsDestroyPending());
    Frames(1);
    // Both objects still get their Update in the frame that destroys them, parent first; the
    // teardown then runs the other way, so a child can still reach its parent in OnDestroy.
    EXPECT_EQ(Take(), (Calls{"p.Update", "c.Update", "c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_TRUE(World::Instance().roots().empty());
}

TEST_F(LifeCycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* object = GameObject::Create("a");
    Ref<Recorder> recorder(object->AddComponent<Recorder>());
    GameObject::Destroy(recorder.Get());
    Frames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
}

// Adds a recorder to its object in its first Update and destroys it at once: the world must
// forget it from the components waiting to start, or the next frame reaches freed memory
// (whose place the next component of its size takes, starting that one out of its turn).
class AddsAndDestroys : public Component {
    void Update() override {
        // exchange returns the old value and sets the flag in one step: false lets the first
        // Update through, true ends the later ones.
        if (std::exchange(done, true)) return;
        GameObject::Destroy(gameObject()->AddComponent<Recorder>());
    }
    bool done = false;
};
// Larger than a Recorder, so that it does not take the memory the destroyed one left; the plain
// Recorder made after it can. A stale entry in the waiting list would then start "r" ahead of "w".
class WideRecorder : public Recorder {
    [[maybe_unused]] char wider[512] = {};
};

TEST_F(LifeCycleTest, AComponentAddedAndDestroyedInOneUpdateNeverStarts) {
    GameObject::Create("s")->AddComponent<AddsAndDestroys>();
    Frames(1);
    // The component wakes and is torn down within one frame, with no Start or Update between.
    EXPECT_EQ(Take(), (Calls{"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnDestroy"}));
    GameObject::Create("w")->AddComponent<WideRecorder>();
    GameObject::Create("r")->AddComponent<Recorder>();
    // Drops the waking calls of "w" and "r", leaving the frame's own calls to compare.
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"w.Start", "r.Start", "w.Update", "r.Update"}));
}

// Enables many recorders in its first Update, the list of updating components growing past its
// room, and disables every other one at once: none updates in that frame, the enabled ones do
// from the next on, in the order they came.
class EnablesMany : public Component {
    void Update() override {
        if (std::exchange(done, true)) return;
        for (int k = 0; k < 64; ++k) {
            auto* recorder = GameObject::Create("n" + std::to_string(k))->AddComponent<Recorder>();
            // The 32 odd ones leave the list while it is still growing, the harder case for a
            // world that is walking it.
            if (k % 2) recorder->SetEnabled(false);
        }
    }
    bool done = false;
};

TEST_F(LifeCycleTest, ComponentsEnabledInAnUpdateUpdateFromTheNextFrame) {
    GameObject::Create("s")->AddComponent<EnablesMany>();
    Frames(1);
    // Other calls may come in this frame; an Update is what must not.
    for (const auto& call : Take()) EXPECT_EQ(call.find(".Update"), std::string::npos) << call;
    Frames(1);
    Calls updates;
    for (const auto& call : Take())
        if (call.ends_with(".Update")) updates.push_back(call);
    Calls expected;
    // The even numbers in rising order, n0, n2 up to n62, which is the order of creation.
    for (int k = 0; k < 64; k += 2) expected.push_back("n" + std::to_string(k) + ".Update");
    EXPECT_EQ(updates, expected);
}

TEST_F(LifeCycleTest, FocusReachesOnlyActiveComponents) {
    GameObject::Create("on")->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    // Drops the waking calls and the OnDisable of "off", so that the focus calls stand alone.
    Take();
    World::Instance().BroadcastFocus(false);
    World::Instance().BroadcastFocus(true);
    EXPECT_EQ(Take(), (Calls{"on.Blur", "on.Focus"}));
}

// Components that leave Update alone cost the frame nothing, yet start, hear the focus and
// run routines; a class below one that overrides it still updates.
class Still : public Component {
public:
    // Writes to the list itself, since deriving from Recorder would bring an Update along.
    void Start() override { events.push_back(gameObject()->name + ".Start"); }
    void OnApplicationFocus(bool focus) override { events.push_back(gameObject()->name + (focus ? ".Focus" : ".Blur")); }
};
// Overrides nothing itself; the Update it inherits must still be noticed.
class QuietRecorder : public Recorder {};
// Never ends by itself and holds a reference, so the caller's counter has to outlive the routine.
Routine Count(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame{};
    }
}
// Its Update is private, which must not hide the override from the world.
class Hidden : public Component {
    void Update() override { events.push_back(gameObject()->name + ".Update"); }
};

TEST_F(LifeCycleTest, OnlyComponentsOverridingUpdateAreUpdated) {
    GameObject::Create("still")->AddComponent<Still>();
    GameObject::Create("derived")->AddComponent<QuietRecorder>();
    GameObject::Create("private")->AddComponent<Hidden>();
    Take();
    EXPECT_EQ(World::Instance().enabledCount(), 3u);
    EXPECT_EQ(World::Instance().updateCount(), 2u);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"still.Start", "derived.Start", "derived.Update", "private.Update"}));
    World::Instance().BroadcastFocus(false);
    EXPECT_EQ(Take(), (Calls{"still.Blur", "derived.Blur"}));

    auto* still = World::Instance().roots().front()->GetComponent<Still>();
    int steps = 0;
    still->StartCoroutine(Count(steps));
    Frames(2);
    // One step at once in StartCoroutine, up to the first wait, and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    still->SetEnabled(false);
    EXPECT_EQ(World::Instance().enabledCount(), 2u);
    // Still was never among the updating components, so disabling it lowers the enabled count from
    // 3 to 2 and leaves this one at 2.
    EXPECT_EQ(World::Instance().updateCount(), 2u);
    // The last root is "private"; the frame that follows carries out its destruction, and
    // "derived" remains as the one that updates.
    GameObject::Destroy(World::Instance().roots().back().get());
    Frames(1);
    EXPECT_EQ(World::Instance().updateCount(), 1u);
}

TEST_F(LifeCycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("bad")->AddComponent<Recorder>()->throwInUpdate = true;
    GameObject::Create("good")->AddComponent<Recorder>();
    Frames(2);
    ExpectErrorLogged("Update failed: boom");
    const auto calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.Update"), 2);
    // The component that threw in the first frame is called again in the second: an exception does
    // not disable it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bad.Update"), 2);
}

TEST_F(LifeCycleTest, InstanceIdsAreUniqueAndNeverZero) {
    GameObject* a = GameObject::Create("a");
    Component* c = a->AddComponent<Recorder>();
    EXPECT_NE(a->GetInstanceID(), 0);
    EXPECT_NE(c->GetInstanceID(), 0);
    // Objects and components draw their ids from one common range, so an id alone tells the two
    // apart.
    EXPECT_NE(a->GetInstanceID(), c->GetInstanceID());
}
}
