// The driver answers every line, good or bad, with one JSON object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DriverFixture.h"
#include "menus/UIController.h"
#include "platform/driver/ObjectPaths.h"
#include "platform/input/Gestures.h"
#include "platform/ui/Image.h"

namespace {
using nlohmann::json;

using DriverTest = DriverFixture;

TEST_F(DriverTest, BadCommandsAnswerAnErrorAndTheDriverGoesOn) {
    const char* bad[] = {
        "",
        "nonsense",
        "frames",
        "frames -1",
        "frames 1e999",
        "wait abc",
        "clock utc tomorrow",
        "clock offset 9",
        "clock",
        "get",
        "get No/Such/Object",
        "load-scene Nowhere",
        "prefs",
        "prefs set k int x",
        "prefs frob k",
        "find",
        "get \"unclosed",
        "\x01\x02\xff",
        "find-component",
        "wait 1e9",
        "wait 3600.1",
        "frames 216001",
        "frames 2147483647",
        "clock advance 1e10",
        "clock advance -1e10",
        "clock advance 1e300",
        "clock utc 9999-12-31T00:00:00Z",
        "clock utc 1899-12-31T23:59:59Z",
        "clock utc 1900-01-01T00:30:00+01:00",
        "prefs set k float 1e300",
    };
    for (const char* line : bad) {
        const json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    EXPECT_EQ(Ask("scene")["scene"], "Start");
    EXPECT_EQ(Ask("nonsense")["error"], "unknown command: nonsense");
}

// Every part adds its own commands; a part left out of the list would lose them all.
TEST_F(DriverTest, EveryPartsCommandsAreThere) {
    const std::vector<std::string> expected = {
        "ad",          "analytics", "clock",   "coins",  "collection",     "data",          "decorations",
        "dice",        "drag",      "drag-to", "find",   "find-component", "focus",         "frame-skip",
        "frames",      "gacha",     "get",     "key",    "load-scene",     "log",           "native",
        "outfit-code", "pictures",  "pin",     "pinch",  "prefs",          "press",         "quit",
        "redo",        "release",   "roots",   "scene",  "screenshot",     "screenshot-hd", "sounds",
        "spawn",       "take-off",  "tap",     "toasts", "twist",          "type",          "undo",
        "wait",        "wear"};
    EXPECT_EQ(driver.commands().Names(), expected);
}

// Every load of the game scene wakes a new body controller; the gone one's gesture listeners
// must not pile up on the events, which outlive every scene.
TEST_F(DriverTest, ReloadingTheGameSceneLeavesOneGestureListenerEach) {
    for (int load = 0; load < 3; ++load) ASSERT_EQ(Ask("load-scene Main")["ok"], true);
    EXPECT_EQ(Gestures::onPinch().listenerCount(), 1u);
    EXPECT_EQ(Gestures::onTwist().listenerCount(), 1u);
}

// It once slid the collection in over the item lists, which covered its buttons.
TEST_F(DriverTest, OpeningTheCollectionFoldsTheItemListsAsTheOutfitsToggleDoes) {
    // The sign-in panel comes once the guide has gone; each panel takes taps once it stands.
    for (const char* command :
         {"load-scene Main", "frames 2", "tap Canvas/GamePanel/GuidePanel/BacBox/EndGuideBtn", "frames 60",
          "tap Canvas/GamePanel/SigninPanel/Box/CloseBtn", "frames 60", "tap Canvas/Menus/FirMenu/Tab2", "frames 30"})
        ASSERT_EQ(Ask(command)["ok"], true) << command;
    ASSERT_TRUE(UIController::Instance->SecThirdMenuIsExpanding);
    EXPECT_EQ(Ask("collection open")["ok"], true);
    EXPECT_FALSE(UIController::Instance->SecThirdMenuIsExpanding);
    EXPECT_EQ(Ask("get Canvas/Menus/FirMenu/Collect")["object"]["components"][2]["isOn"], true);
    EXPECT_EQ(Ask("get Canvas/Menus/CollectionMenu")["object"]["activeInHierarchy"], true);
}

TEST_F(DriverTest, CoreCommandsReportWhatTheyDid) {
    EXPECT_EQ(Ask("frames 2")["frame"], 3);
    EXPECT_EQ(Ask("clock utc 2026-01-02T03:04:05Z")["utc"], "2026-01-02T03:04:05Z");
    EXPECT_EQ(Ask("clock advance 60")["utc"], "2026-01-02T03:05:05Z");
    EXPECT_EQ(Ask("load-scene Main")["scene"], "Main");
    EXPECT_EQ(Ask("find Canvas")["paths"], json::array({"Canvas"}));
    EXPECT_EQ(Ask("get **/Canvas")["object"]["activeInHierarchy"], true);
    EXPECT_EQ(Ask("get **/Canvas \r")["object"]["path"], "Canvas");  // a line of a CRLF script
    EXPECT_EQ(Ask("prefs set name string \"two words\"")["ok"], true);
    EXPECT_EQ(Ask("prefs get name")["value"], "two words");
    EXPECT_EQ(Ask("quit")["ok"], true);
    EXPECT_TRUE(driver.quitRequested());
}

// Out-of-range frames and times once overflowed: no frame run or a wrong time answered ok.
TEST_F(DriverTest, RefusedFramesAndTimesChangeNothing) {
    Ask("clock utc 2199-12-31T23:00:00Z");
    const int frame = Ask("frames 0")["frame"];
    for (const char* line :
         {"wait 1e9", "frames 2147483647", "clock advance 1e10", "clock advance 3601", "clock utc 9999-01-01T00:00:00Z"})
        EXPECT_EQ(Ask(line)["ok"], false) << line;
    EXPECT_EQ(Ask("frames 0")["frame"], frame);
    EXPECT_EQ(Ask("clock advance 3599")["utc"], "2199-12-31T23:59:59Z");
    EXPECT_EQ(Ask("wait 0.05")["frame"], frame + 3);
}

TEST_F(DriverTest, RootsAndComponentsListTheirPaths) {
    Ask("load-scene Main");
    json scene = json::array(), survivors = json::array();
    for (auto& root : World::Instance().roots()) (root->keepAcrossLoads() ? survivors : scene).push_back(PathOf(*root));
    ASSERT_FALSE(survivors.empty());  // the start screen's managers live on
    EXPECT_NE(std::find(scene.begin(), scene.end(), "Canvas"), scene.end()) << scene;
    EXPECT_EQ(Ask("roots"), (json{{"ok", true}, {"scene", "Main"}, {"roots", scene}, {"survivors", survivors}}));

    // Every object carrying the type, in tree order, inactive ones too.
    std::vector<std::string> expected;
    for (GameObject* object : World::Instance().AllObjects())
        if (object->GetComponent<Image>()) expected.push_back(PathOf(*object));
    ASSERT_GT(expected.size(), 1u);
    EXPECT_EQ(Ask("find-component Image")["paths"], json(expected));
    EXPECT_EQ(Ask("find-component NoSuchType")["paths"], json::array());
    GameObject* hidden = World::Instance().AllObjects().back();
    hidden->SetActive(false);
    hidden->AddComponent<Image>();
    EXPECT_EQ(Ask("find-component Image")["paths"].back(), PathOf(*hidden));
}
}
