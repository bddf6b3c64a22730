// `get` shows each game component's observable fields, read from the running game's scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DriverFixture.h"
#include "data/GameManager.h"
#include "platform/core/Singleton.h"

namespace {
using nlohmann::json;

// Starts the game in Japanese and reads its components as JSON through the driver. StateOf turns a
// type name into that component's state, and ExpectFields compares only the fields a test lists,
// so extra fields do no harm. The tests first drive the game to a screen with commands, then read,
// so the values depend on the commands run before.
class ComponentStateTest : public DriverFixture {
protected:
    // The base constructor builds the engine and the game from the options, so the language has to
    // be set before it runs; the lambda is called on the spot for that.
    ComponentStateTest()
        : DriverFixture([] {
              Options options;
              options.language = "Japanese";
              return options;
          }()) {}

    // The first object carrying the type, found and described as a script would.
    json StateOf(const std::string& type) {
        const json found = Ask("find-component " + type);
        // Null stands for an absent component: ExpectFields reports it as a failure, and the cue
        // test expects it.
        if (found["paths"].empty()) return nullptr;
        const json object = Ask("get " + found["paths"][0].get<std::string>())["object"];
        for (const json& component : object["components"])
            if (component["type"] == type) return component;
        return nullptr;
    }
};

// Each field named with the value a fresh game shows; null stands for "present, any value".
void ExpectFields(const json& state, const json& expected, const std::string& type) {
    // A failed ASSERT leaves only this function, so a table of cases still goes on to its next
    // type.
    ASSERT_TRUE(state.is_object()) << "no " << type << " in the scene";
    for (const auto& [field, value] : expected.items()) {
        ASSERT_TRUE(state.contains(field)) << type << "." << field << " missing from " << state;
        // Because null means presence alone, a field whose value must really be null can't be
        // checked through this table.
        if (!value.is_null()) {
            EXPECT_EQ(state[field], value) << type << "." << field;
        }
    }
}

TEST_F(ComponentStateTest, StartScreenComponents) {
    ExpectFields(StateOf("StartUIController"), {{"LoadingPanel", "LoadingPanel"}, {"loading", false}}, "StartUIController");
    ExpectFields(StateOf("SocialManager"), {{"socialInitialized", nullptr}}, "SocialManager");
    ExpectFields(StateOf("Locializer"), {{"LangKey", nullptr}}, "Locializer");
    // The language given to the fixture's constructor shows up here.
    ExpectFields(StateOf("LocialManager"), {{"Language", "Japanese"}, {"LangFile", "Japanese"}}, "LocialManager");

    // The click handler sets loading before it starts the load. The state is read straight after
    // the tap, while the start screen's controller can still be found.
    Ask("tap **/StartBtn");
    ExpectFields(StateOf("StartUIController"), {{"loading", true}}, "StartUIController");
}

TEST_F(ComponentStateTest, GameScreenComponents) {
    ASSERT_EQ(Ask("load-scene Main")["scene"], "Main");
    Ask("frames 2");
    Singleton<GameManager>::Instance();
    // Read from the user record, so the DataManager row checks that both agree and not a fixed
    // number of coins.
    const int coins = Ask("data user")["record"]["GachaCoin"];
    const struct {
        const char* type;
        json fields;
    } cases[] = {
        {"DataManager", {{"IsException", false}, {"GachaCoin", coins}}},
        {"AudioManager", {{"EffectEnabled", true}, {"BgmPlaying", nullptr}, {"EffectDic", nullptr}}},
        {"GameManager",
         {{"IsFirstRun", true},
          {"IsFirstScreenshot", true},
          {"IsFirstGachaTime", true},
          {"IsFirstUIGameCoinGift", true},
          {"HasSigned", false},
          {"CanDisplayGift", nullptr}}},
        {"UIController",
         {{"FirIndex", nullptr},
          {"SecIndex", nullptr},
          {"CategoryCode", nullptr},
          {"BodyList", nullptr},
          {"IsFullScreenMode", false},
          {"InteractorId", nullptr},
          {"PropIdentity", nullptr},
          {"SecThirdMenuIsExpanding", false}}},
        {"FirMenu", {{"index", 0}, {"ChildMenu", "SecMenu"}}},
        {"SecMenu", {{"index", 0}, {"propArray", json::array()}, {"ChildMenu", "Content"}}},
        {"ThirMenu", {{"IsSimulative", false}, {"ToggleList", 0}, {"boxRect", nullptr}, {"index", 0}, {"category", ""}}},
        {"ColorBox", {{"dir", nullptr}, {"unit", nullptr}, {"offset", 0}, {"swatches", 0}}},
        {"ScrollArrows", {{"arrowsShown", false}, {"gliding", false}}},
        {"UIArrow", {{"IsUp", true}}},
        {"StageFocus", {{"Home", nullptr}, {"Target", nullptr}, {"BoxesOnTop", false}}},
        {"BodyController", {{"Body", nullptr}, {"CurrentBackground", nullptr}, {"fingerEvents", nullptr}}},
        {"BodyDecorator", {{"IsInitial", nullptr}, {"BodyTemplate", nullptr}}},
        {"Recorder", {{"SelectedProps", nullptr}, {"CurrentLump", nullptr}, {"LastEye", nullptr}}},
        {"OutfitHistory", {{"UndoCount", 0}, {"RedoCount", 0}, {"CanUndo", false}, {"CanRedo", false}}},
        {"OutfitTools", {{"CanUndo", false}, {"CanRedo", false}}},
        {"InteractionController", {{"Locked", false}}},
        {"DeleteTrigger", {{"BodyPointerId", nullptr}, {"TargetObject", ""}, {"Shown", false}}},
        {"DecorationController", {{"counter", 1}, {"decorationCount", 0}}},
        {"CheckUIObject", {{"CheckStr", "ColorBox"}, {"TargetObj", ""}}},
        {"CollectionMenu", {{"index", 0}, {"TemplateCount", 0}, {"cellCount", nullptr}}},
        {"TemplateController", {{"Body", "TemplateBody"}}},
        {"TemplateCamera", {{"filePath", ""}}},
        {"AdManager", {{"IsLoaded", nullptr}, {"IsRequesting", nullptr}, {"HasGetRewarded", false}, {"RewardValue", nullptr}}},
    };
    // The type is passed twice, once to find the component and once to name it in a failure.
    for (const auto& c : cases) ExpectFields(StateOf(c.type), c.fields, c.type);

    EXPECT_TRUE(StateOf("AudioManager")["EffectDic"].is_array());  // the clips need a sound device
    // Has to follow the table, whose GameManager row expects IsFirstRun to be true. No frame or
    // reload comes between, so the field must follow the stored preference at once.
    Ask("prefs set NextRun int 1");
    EXPECT_EQ(StateOf("GameManager")["IsFirstRun"], false);
}

// The cue of a prop put on lives only while it plays.
TEST_F(ComponentStateTest, WornPropCue) {
    ASSERT_EQ(Ask("load-scene Main")["scene"], "Main");
    // The order matters: the sign-in panel comes only after the guide has gone, and the waits let
    // each panel settle before the next tap. The answers aren't checked here, so a tap that misses
    // shows up only in the expectations below.
    for (const char* command : {"frames 2", "tap Canvas/GamePanel/GuidePanel/BacBox/EndGuideBtn", "wait 1",
                                "tap Canvas/GamePanel/SigninPanel/Box/CloseBtn", "wait 1", "tap Canvas/Menus/ArrowBtn", "wait 1",
                                "tap Canvas/Menus/FirMenu/Tab2", "frames 3"})
        Ask(command);
    EXPECT_TRUE(StateOf("WearCue").is_null());
    Ask("tap Canvas/Menus/ThirPanel/Scroll View/Viewport/Content/#0/Toggle");
    // Read right after the tap, since a wait could outlast the cue. The empty Covering list is the
    // one value that is fixed; the others need only be present.
    ExpectFields(StateOf("WearCue"), {{"Shown", nullptr}, {"Covering", json::array()}, {"Age", nullptr}}, "WearCue");
}
}  // namespace
