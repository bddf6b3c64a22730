/*
 * Checks the tree of objects, the templates that build parts of it and the scenes that replace it.
 * The tree tests build small hierarchies and read names, positions and components back after a
 * move or a switch. Templates and scenes are both builder functions registered under a name, and
 * the tests make sure that what they build is whole before its components wake or a frame shows
 * it. A requested scene takes the place of the old roots while frames run, so those tests step the
 * world before they look.
 */
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "support/WorldTest.h"

namespace {
// Two empty types, so that a lookup by type has something to tell apart.
class Marker : public Component {};
class Other : public Component {};

// Records, at Awake, whether the template's child already exists.
class SeesChild : public Component {
public:
    bool childThere = false;
    void Awake() override { childThere = gameObject()->Find("Child") != nullptr; }
};

using SceneTreeTest = WorldTest;

TEST_F(SceneTreeTest, FindsChildrenByIndexAndDescendantsByPath) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    EXPECT_EQ(root->Find("a/b/c"), c);
    // A path that leads nowhere gives null, while an index out of range throws.
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_THROW(root->GetChild(1), std::out_of_range);
    EXPECT_EQ(c->parent(), b);
    EXPECT_EQ(c->root(), root);
}

TEST_F(SceneTreeTest, SiblingIndexMovesWithinTheParent) {
    GameObject* root = GameObject::Create("root");
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name, root);
    // The others close up, so a, b, c becomes b, c, a; moving the last one to the front below
    // restores the first order.
    root->GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(root->GetChild(2)->name, "a");
    EXPECT_EQ(root->GetChild(0)->name, "b");
    root->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0)->GetSiblingIndex(), 0);
    EXPECT_EQ(root->GetChild(0)->name, "a");
}

TEST_F(SceneTreeTest, ActiveInHierarchyFollowsTheAncestors) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    root->SetActive(false);
    // The child keeps its own switch while its parent is hidden, which is why it shows again
    // without being activated itself.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneTreeTest, ComponentsAreFoundOnTheObjectItsChildrenAndItsParents) {
    GameObject* root = GameObject::Create("root");
    auto* top = root->AddComponent<Marker>();
    GameObject* hidden = GameObject::Create("hidden", root);
    auto* deep = GameObject::Create("deep", hidden)->AddComponent<Other>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), deep);
    EXPECT_EQ(deep->gameObject()->GetComponentInParent<Marker>(), top);
    // Asking for the base class gathers the components of all types: the Marker on the root and
    // the Other on the hidden branch.
    EXPECT_EQ(root->GetComponentsInChildren<Component>(true).size(), 2u);
}

TEST_F(SceneTreeTest, ReparentingKeepsWorldPlacementWhenAsked) {
    GameObject* moved = GameObject::Create("moved");
    moved->transform.localPosition = {3, 4, 0};
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {1, 1, 0};
    parent->transform.localScale = {2, 2, 1};

    moved->SetParent(parent, true);
    EXPECT_FLOAT_EQ(moved->position().x, 3);
    EXPECT_FLOAT_EQ(moved->position().y, 4);
    // The parent stands at 1 with a scale of 2, so world x = 3 becomes (3 − 1) / 2 = 1, and the
    // local scale halves to keep the size.
    EXPECT_FLOAT_EQ(moved->transform.localPosition.x, 1);
    EXPECT_FLOAT_EQ(moved->transform.localScale.x, 0.5f);

    // With false the local values stay as they are, so the object carries its local x of 1 out and
    // back in, and lands at 1 + 2 × 1 = 3 again.
    moved->SetParent(nullptr, false);
    moved->SetParent(parent, false);
    EXPECT_FLOAT_EQ(moved->position().x, 1 + 2 * 1);
    // The object is a child of this parent by now, so the call would close a ring in the tree.
    EXPECT_THROW(parent->SetParent(moved), std::invalid_argument);
}

TEST_F(SceneTreeTest, TemplatesBuildWholeBeforeWakingInLocalOrWorldPlacement) {
    Prefab::Register("Prefabs/Thing", [](GameObject& root) {
        root.transform.localPosition = {5, 0, 0};
        // Added before the child exists, on purpose: if Awake ran at this point, the component
        // would not find it.
        root.AddComponent<SeesChild>();
        GameObject::Create("Child", &root);
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {10, 0, 0};

    GameObject* local = Prefab::Instantiate("Prefabs/Thing", parent);
    EXPECT_EQ(local->name, "Thing");
    EXPECT_EQ(local->parent(), parent);
    EXPECT_TRUE(local->GetComponent<SeesChild>()->childThere);
    // The template's 5 counts from the parent at 10; with true in the call below, 5 is the place
    // in the world and the parent adds nothing.
    EXPECT_FLOAT_EQ(local->position().x, 15);

    GameObject* world = Prefab::Instantiate("Prefabs/Thing", parent, true);
    EXPECT_FLOAT_EQ(world->position().x, 5);
    EXPECT_THROW(Prefab::Instantiate("Prefabs/Missing", parent), std::invalid_argument);
}

class SceneLoadTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneManager::Register("One", [] { GameObject::Create("FromOne"); });
        SceneManager::Register("Two", [] { GameObject::Create("FromTwo"); });
    }
    static bool Has(const char* name) {
        // Looks at the roots alone; an object deeper in the tree is not found.
        for (auto& root : World::Instance().roots())
            if (root->name == name) return true;
        return false;
    }
};

TEST_F(SceneLoadTest, LoadingReplacesRootsButKeepsSurvivors) {
    SceneManager::LoadScene("One");
    Frames(1);
    GameObject* keeper = GameObject::Create("Keeper");
    // The call names the child, yet it is the whole tree up to Keeper that survives the load.
    GameObject::DontDestroyOnLoad(GameObject::Create("child", keeper));
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_FALSE(Has("FromOne"));
    EXPECT_TRUE(Has("FromTwo"));
    EXPECT_TRUE(Has("Keeper"));
    // An unknown name is refused in the call itself, not in a later frame.
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
}

// Counts its Start and Update calls.
class FirstFrameProbe : public Component {
public:
    bool started = false;
    bool updated = false;
    void Start() override { started = true; }
    void Update() override { updated = true; }
};

TEST_F(SceneLoadTest, TheFrameThatBuildsASceneStartsAndUpdatesIt) {
    SceneManager::Register("Probe", [] { GameObject::Create("Probe")->AddComponent<FirstFrameProbe>(); });
    SceneManager::LoadScene("Probe");
    Frames(1);
    // The scene builds a single object, so the first root is the probe.
    const auto* probe = World::Instance().roots().front()->GetComponent<FirstFrameProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->started && probe->updated) << "the scene would be drawn before its Start";
}

// Starts a background load and notes when it sees the load done.
class Loader : public Component {
public:
    // Stays −1 until the load is seen done, so the check for a frame after 1 also fails if the
    // routine never gets that far.
    int doneAtFrame = -1;
    void Start() override { StartCoroutine(Load()); }
    Routine Load() {
        auto operation = SceneManager::LoadSceneAsync("Two");
        // The condition holds a bare pointer; the operation it points to lives in the routine's
        // own variables, which last across the wait.
        co_await Until{[op = operation.get()] { return op->isDone; }};
        doneAtFrame = Time::frameCount;
    }
};

TEST_F(SceneLoadTest, ARoutineWaitsForABackgroundLoad) {
    GameObject* holder = GameObject::Create("Holder");
    // The load replaces the roots, and without this the holder would go with them, ending the
    // routine that waits.
    GameObject::DontDestroyOnLoad(holder);
    auto* loader = holder->AddComponent<Loader>();
    Frames(1);
    EXPECT_FALSE(Has("FromTwo")) << "a background load takes more than the frame it starts in";
    Frames(3);
    EXPECT_TRUE(Has("FromTwo"));
    EXPECT_GT(loader->doneAtFrame, 1);
}
}
