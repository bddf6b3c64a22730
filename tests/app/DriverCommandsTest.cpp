// The driver's input, capture and sound commands on a small demo screen built by the test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "DriverFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Gestures.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using nlohmann::json;

// Remembers what reached it: focus changes, the back key, drags.
class Probe : public Component, public IDragHandler {
public:
    // Kept in order of arrival, so a test can tell lost then gained from the reverse.
    std::vector<bool> focus;
    int backs = 0;
    Vector2 dragged;
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    // Summed, so the total doesn't depend on how many steps the driver splits a drag into.
    void OnDrag(PointerEventData& e) override { dragged = dragged + e.delta; }

protected:
    // The bool adds 1 for each frame that reports Escape going down.
    void Update() override { backs += Input::GetKeyDown(KeyCode::Escape); }
};

// Each test gets the same small stage on a 540 x 960 screen, where one canvas unit is half a
// pixel. Body stands in the middle at pixel 270,480. Play is 600 units above it, at 480 + 300 =
// 780, and the input field 600 below, at 480 - 300 = 180. Expected points in the tests rest on
// these places.
class DriverCommandsTest : public DriverFixture {
protected:
    DriverCommandsTest()
        : DriverFixture([] {
              Options options;
              options.width = 540;
              options.height = 960;
              return options;
          }()) {}

    // Set in SetUp and only borrowed, like field below: the fixture never deletes them, and they
    // are good only while their objects live.
    Probe* probe = nullptr;
    int clicks = 0;
    InputField* field = nullptr;

    void SetUp() override {
        // The game must have started before its scene can be cleared away.
        DriverFixture::SetUp();
        World::Instance().DestroySceneRoots();  // an empty stage, not the start screen
        // Body is a world object, so its place on the screen comes through this camera.
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject* body = GameObject::Create("Body");
        body->AddComponent<BoxCollider2D>()->size = {2, 2};
        probe = body->AddComponent<Probe>();

        GameObject* canvas = GameObject::Create("UI");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* play = GameObject::Create("Play", canvas);
        // No size is given, so the default of 100 x 100 units holds. The order in which components
        // are added matters too: Button comes third, and a test reads it as components[2].
        play->AddComponent<RectTransform>()->anchoredPosition = {0, 600};
        play->AddComponent<Image>()->color = {255, 0, 0, 255};
        play->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        GameObject* box = GameObject::Create("Index", canvas);
        box->AddComponent<RectTransform>()->anchoredPosition = {0, -600};
        box->AddComponent<Image>();
        field = box->AddComponent<InputField>();
        // The new stage gets one frame before a command looks at it.
        game.RunFrame();
    }
};

TEST_F(DriverCommandsTest, PointerCommandsReachWidgetsAndWorldObjects) {
    EXPECT_EQ(Ask("tap UI/Play")["ok"], true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Ask("get UI/Play")["object"]["components"][2]["interactable"], true);

    const json pressed = Ask("press Body 1");
    // Body is at the world's origin, which the default camera shows at the middle of the screen:
    // 540 / 2 and 960 / 2.
    EXPECT_EQ(pressed["at"], json::array({270.0, 480.0}));
    // The offset is relative to the pointer's last place: 270 + 45 = 315 and 480 - 5 = 475.
    EXPECT_EQ(Ask("drag 45 -5 1")["at"], json::array({315.0, 475.0}));
    EXPECT_EQ(Ask("release 1")["ok"], true);
    EXPECT_NEAR(probe->dragged.x, 45, 1e-3);  // three steps of 15 pixels, each past the threshold

    EXPECT_EQ(Ask("press 270,180")["ok"], true);  // a point: the input field's centre
    EXPECT_EQ(Ask("release")["ok"], true);
    EXPECT_TRUE(field->isFocused());
    // The quotes group the words and aren't typed.
    EXPECT_EQ(Ask("type \"7 8\"")["typed"], "7 8");
    EXPECT_EQ(Ask("key Return")["ok"], true);
    EXPECT_EQ(field->text(), "7 8");
    // Return ends the editing but keeps the text.
    EXPECT_FALSE(field->isFocused());
}

TEST_F(DriverCommandsTest, KeysGesturesFocusSoundsAndScreenshots) {
    Ask("key back");
    Ask("key Escape");
    // Both names reach the game as Escape, one count each.
    EXPECT_EQ(probe->backs, 2);
    float pinched = 0, twisted = 0;
    Gestures::onPinch().AddListener([&](float d) { pinched += d; });
    Gestures::onTwist().AddListener([&](float d) { twisted += d; });
    Ask("pinch -12.5");
    Ask("twist 30");
    // The events outlive the scene, and these listeners hold references to two locals, so they
    // must go before the test returns.
    Gestures::onPinch().RemoveAllListeners();
    Gestures::onTwist().RemoveAllListeners();
    EXPECT_FLOAT_EQ(pinched, -12.5f);
    EXPECT_FLOAT_EQ(twisted, 30);

    Ask("focus lost");
    Ask("focus gained");
    // Compared whole, so an extra or swapped focus call fails as well.
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));

    EXPECT_EQ(Ask("sounds"), (json{{"ok", true}, {"played", json::array()}, {"playing", json::array()}}));

    const std::string file = dir / "shot.png";
    const json shot = Ask("screenshot " + file);
    EXPECT_EQ(shot["width"], 540);
    EXPECT_EQ(shot["height"], 960);
    const auto png = File::ReadAllBytes(file);
    // Guards the index below. The colour type is byte 25 of a PNG, after 8 bytes of signature, 8
    // of chunk length and name, 8 of width and height and 1 of bit depth.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], 2);  // 24-bit RGB

    // A second shot of the same frame draws nothing, and shows the same; with the skipping off it draws.
    Ask("frame-skip");
    EXPECT_EQ(Ask("screenshot " + file)["drawn"], false);
    EXPECT_EQ(File::ReadAllBytes(file), png);
    // The counts start again at each frame-skip command. The first shot was drawn before the
    // previous one, so only the skipped shot is counted here; the next answer counts only the
    // drawn one.
    EXPECT_EQ(Ask("frame-skip off"), (json{{"ok", true}, {"skip", false}, {"drawn", 0}, {"skipped", 1}}));
    EXPECT_EQ(Ask("screenshot " + file)["drawn"], true);
    EXPECT_EQ(Ask("frame-skip on"), (json{{"ok", true}, {"skip", true}, {"drawn", 1}, {"skipped", 0}}));
}

// A screenshot once renamed itself over whatever was at its path, device nodes included.
TEST_F(DriverCommandsTest, ScreenshotsReplaceOnlyRegularFiles) {
    namespace fs = std::filesystem;
    const std::string fifo = dir / "pipe", folder = dir / "folder", toDevice = dir / "device", toFolder = dir / "to-folder";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    fs::create_symlink("/dev/null", toDevice);
    fs::create_directory_symlink(folder, toFolder);
    // Nothing reads the pipe, so a plain open for writing would block the test; the refusal has to
    // come before that.
    for (const std::string& target : {fifo, folder, toDevice, toFolder, std::string("/dev/null")}) {
        EXPECT_EQ(Ask("screenshot " + target)["ok"], false) << target;
    }
    // A refusal alone doesn't prove the targets were left as they were. The empty folder speaks
    // for both the folder and the link to it.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(toDevice));
    EXPECT_TRUE(fs::is_empty(folder));

    const std::string old = dir / "old.png";
    File::WriteAllText(old, "not a picture");
    EXPECT_EQ(Ask("screenshot " + old)["ok"], true);
    // The second byte of a PNG is P, where the old text had an o.
    EXPECT_EQ(File::ReadAllBytes(old)[1], 'P');
}

// A script drags from one object to another by the points and bounds the answers report.
TEST_F(DriverCommandsTest, PointerAndGetAnswersReportScreenPlaces) {
    const json play = Ask("get UI/Play")["object"];
    EXPECT_EQ(play["screenPoint"], json::array({270.0, 780.0}));
    // 100 units make 50 pixels, so the corner lies 25 left of and below the centre: 270 - 25 = 245
    // and 780 - 25 = 755.
    EXPECT_EQ(play["screenRect"], json::array({245.0, 755.0, 50.0, 50.0}));  // the canvas scales 1080 wide to 540
    // A label stretched over the button since the last frame once showed a zero rect, though drawn.
    GameObject* label = GameObject::Create("Label", World::Instance().roots().back()->GetChild(0));
    // The parent was found as the first child of the last root, which is Play. No frame runs
    // before the next get, so the answer itself must bring the layout up to date.
    label->AddComponent<RectTransform>()->Stretch();
    const json stretched = Ask("get UI/Play/Label")["object"];
    EXPECT_EQ(stretched["components"][0]["screenRect"], play["screenRect"]);
    // The size is in canvas units, while the rect above is in screen pixels.
    EXPECT_EQ(stretched["components"][0]["size"], json::array({100.0, 100.0}));
    EXPECT_EQ(stretched["screenRect"], play["screenRect"]);

    const json tapped = Ask("tap UI/Play");
    EXPECT_EQ(tapped["at"], play["screenPoint"]);
    EXPECT_EQ(tapped["rect"], play["screenRect"]);
    EXPECT_EQ(tapped["object"], "UI/Play");

    const json body = Ask("get Body")["object"];  // a 2 x 2 collider seen by the default camera
    const json pressed = Ask("press Body");
    EXPECT_EQ(pressed["at"], body["screenPoint"]);
    EXPECT_EQ(pressed["rect"], body["screenRect"]);
    const float width = body["screenRect"][2], height = body["screenRect"][3];
    // Without this, a collider reported as 0 x 0 would pass the comparison of its sides.
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(width, height);
    const json dropped = Ask("drag-to UI/Play");
    EXPECT_EQ(dropped["at"], play["screenPoint"]);
    EXPECT_EQ(dropped["object"], "UI/Play");
    // The release names no place, so it reports where the drag left the pointer.
    EXPECT_EQ(Ask("release")["at"], play["screenPoint"]);
    // A path with a space, typed as the rest of the line, with or without a pointer id after it.
    GameObject* again = GameObject::Create("Play Again", World::Instance().roots().back().get());
    // At 480 + 150 = 630 it stands clear of Play, whose lower edge is at 755.
    again->AddComponent<RectTransform>()->anchoredPosition = {0, 300};
    // The last word is a number, so it is taken as the pointer id and not as part of the path.
    const json pressedAgain = Ask("press UI/Play Again 3");
    EXPECT_EQ(pressedAgain["object"], "UI/Play Again");
    EXPECT_EQ(pressedAgain["id"], 3);
    EXPECT_EQ(Ask("drag-to UI/Play 3")["at"], play["screenPoint"]);
    EXPECT_EQ(Ask("release 3")["ok"], true);
    // Without an id the pointer is -1, the one that a drag-to or release without an id then uses.
    EXPECT_EQ(Ask("press UI/Play Again")["id"], -1);
    EXPECT_EQ(Ask("drag-to  UI/Play Again ")["object"], "UI/Play Again");
    Ask("release");

    EXPECT_EQ(Ask("press 1,2").count("rect"), 0u);  // a point has no bounds
    EXPECT_EQ(Ask("drag-to 3,4")["at"], json::array({3.0, 4.0}));
    Ask("release");
}

TEST_F(DriverCommandsTest, BadInputCommandsAnswerErrors) {
    // Some lines are well formed and fail only because no pointer is down, such as drag-to 1,1 and
    // release 9. The refused presses before them must therefore leave nothing pressed. 1e300 reads
    // as a double but is too large for a float.
    for (const char* line : {"tap",
                             "tap No/Such",
                             "press",
                             "press 1,x",
                             "press 1,2 x",
                             "drag 1",
                             "drag 5 5 7",
                             "drag-to 1,1",
                             "drag-to No/Such",
                             "release 9",
                             "key",
                             "key Nope",
                             "type",
                             "focus",
                             "focus sideways",
                             "screenshot",
                             "pinch abc",
                             "pinch 1e300",
                             "twist",
                             "twist -1e300",
                             "screenshot /no/such/folder/x.png",
                             "frame-skip maybe"}) {
        const json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    // A drag of 1e30 pixels overflowed its step count; a long one ran frames for nothing.
    Ask("press 1,1");
    // The pointer is held at 1,1, so these are refused for their distance and not for want of a
    // press.
    for (const char* line : {"drag 1e30 0", "drag 0 -1e9", "drag 1e300 0", "drag-to 1e30,1"})
        EXPECT_EQ(Ask(line)["ok"], false) << line;
    // The refused drags neither moved the pointer nor let it go.
    EXPECT_EQ(Ask("release")["at"], json::array({1.0, 1.0}));
}
}
