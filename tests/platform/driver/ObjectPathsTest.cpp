// Object paths: by name, by position, at any depth, and printed so each reaches one object.
#include <gtest/gtest.h>

#include "platform/driver/Commands.h"
#include "platform/driver/ObjectPaths.h"
#include "support/WorldTest.h"

namespace {

// Menu
//   Item, Item, Label, Item       clones sharing a name
//   "#2", "A[1]", "a/b", " pad"   names the path syntax would misread
//   Deep/Deep/.../Leaf            twelve levels
class ObjectPathsTest : public WorldTest {
protected:
    GameObject* menu = nullptr;
    std::vector<GameObject*> items;
    GameObject* label = nullptr;
    GameObject* leaf = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        menu = GameObject::Create("Menu");
        items.push_back(GameObject::Create("Item", menu));
        items.push_back(GameObject::Create("Item", menu));
        label = GameObject::Create("Label", menu);
        items.push_back(GameObject::Create("Item", menu));
        for (const char* odd : {"#2", "A[1]", "a/b", " pad"}) GameObject::Create(odd, menu);
        GameObject* at = GameObject::Create("Deep");
        for (int level = 0; level < 11; ++level) at = GameObject::Create("Deep", at);
        leaf = GameObject::Create("Leaf", at);
        GameObject::Create("Menu");  // a second root of the same name
    }
};

TEST_F(ObjectPathsTest, PositionsAndIndexedNamesReachOneChild) {
    const struct {
        const char* path;
        std::vector<GameObject*> expected;
    } cases[] = {
        {"Menu[0]/#3", {items[2]}},
        {"Menu[0]/#2", {label}},
        {"Menu[0]/Item[2]", {items[2]}},
        {"Menu[0]/Item[0]", {items[0]}},
        {"Menu[0]/Item[3]", {}},
        {"Menu[0]/#99", {}},
        {"Menu/Item", {items[0], items[1], items[2]}},
        {"#0/Item[1]", {items[1]}},
        {"**/Item[1]", {items[1]}},
        {"**/Leaf", {leaf}},
        {"Deep/**/Leaf", {leaf}},
        {"Deep/**/Deep/**/Leaf", {leaf}},
        {"**/**/**/Leaf", {leaf}},
        {"Menu/**", {}},
        {"Menu/Item[-1]", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FindByPath(c.path), c.expected) << c.path;
}

TEST_F(ObjectPathsTest, EveryPrintedPathReachesExactlyItsObject) {
    for (GameObject* object : World::Instance().AllObjects()) {
        const std::string path = PathOf(*object);
        EXPECT_EQ(FindByPath(path), std::vector<GameObject*>{object}) << path;
    }
    EXPECT_EQ(PathOf(*items[1]), "Menu[0]/Item[1]");
    EXPECT_EQ(PathOf(*label), "Menu[0]/Label");
    EXPECT_EQ(PathOf(*menu->GetChild(4)), "Menu[0]/#4");  // "#2" would read as a position
    EXPECT_EQ(PathOf(*menu->GetChild(6)), "Menu[0]/#6");  // "a/b" would read as two levels
}

// Each "**" once doubled the work; long paths of them must answer at once, not hang or overflow the stack.
TEST_F(ObjectPathsTest, ManyAnyLevelSegmentsMatchWithoutBlowingUp) {
    for (const int count : {60, 200, 200000}) {
        std::string repeated, alternating;
        for (int i = 0; i < count; ++i) repeated += "**/";
        for (int i = 0; i < count && i < 12; ++i) alternating += "**/Deep/";
        EXPECT_EQ(FindByPath(repeated + "Leaf"), std::vector<GameObject*>{leaf}) << count;
        EXPECT_EQ(FindByPath(repeated + "Deep/" + repeated + "Nowhere"), std::vector<GameObject*>{}) << count;
        EXPECT_EQ(FindByPath(alternating + "Leaf"), std::vector<GameObject*>{leaf}) << count;
    }
    std::string tooDeep;
    for (int i = 0; i < 200; ++i) tooDeep += "**/Deep/";
    EXPECT_TRUE(FindByPath(tooDeep + "Leaf").empty());  // only twelve levels of Deep
}

TEST_F(ObjectPathsTest, NoObjectIsAnError) {
    EXPECT_THROW(RequireObject("Menu/Nothing"), DriverError);
    EXPECT_THROW(RequireObject(""), DriverError);
    EXPECT_THROW(RequireObject("///"), DriverError);
    EXPECT_EQ(&RequireObject("Menu/Item"), items[0]);
}
}  // namespace
