// The game screen's buttons on the real Main scene: bodies, full-screen mode, the edit switch,
// screenshots and their file, the gallery, the support mails and the gift button's hooks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "app/menus/MenuFixture.h"
#include "data/GameManager.h"
#include "economy/gifts/TextTimer.h"
#include "platform/animation/Tween.h"
#include "platform/core/Clock.h"
#include "platform/core/Singleton.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ControlLook.h"
#include "screens/game/UIGame.h"

using namespace std::chrono;

namespace {

// The helpers look everything up anew at each call, so they can be used again after RestartGame.
// They follow what they find unchecked: GamePanel and its UIGame have to exist, and a test that
// destroys one of them must take the references it needs beforehand.
class GameScreenTest : public MenuFixture {
protected:
    static UIGame& Game() { return *Screen().gameObject()->Find("GamePanel")->GetComponent<UIGame>(); }
    // The cast is not checked at run time, so the fixture must have a RecordingNativeSide
    // installed.
    static RecordingNativeSide& Native() { return *static_cast<RecordingNativeSide*>(NativeSide::Installed()); }
    static std::vector<Ref<GameObject>>& Bodies() { return Screen().BodyList; }
    // Paths start below GamePanel; objects elsewhere on the screen, such as Menus, need their own
    // lookup.
    static GameObject& Panel(const char* path) { return *Screen().gameObject()->Find(std::string("GamePanel/") + path); }

    // Sets the local clock (UTC with no offset) to the given moment.
    static void At(int year, int month, int day, int hour, int minute, int second) {
        Clock::SetLocalOffset(minutes(0));
        // The parameter named year hides the chrono type, so the type is written with its
        // namespace. The slashes then build a calendar date, which sys_days turns into a day count
        // for the times of day to be added to.
        const sys_days date{std::chrono::year{year} / month / day};
        Clock::Set(date + hours{hour} + std::chrono::minutes{minute} + seconds{second});
    }

    // Taking the calls empties the record, so the result holds the mails since the last take, and
    // calls of other kinds are dropped along with it. The mail's text is its last argument.
    static std::vector<std::string> MailBodies() {
        std::vector<std::string> bodies;
        for (const auto& call : Native().TakeCalls())
            if (call.method == "contactUsByEmail") bodies.push_back(call.arguments.back());
        return bodies;
    }
};

TEST_F(GameScreenTest, AddingBodiesStepFromTheLastOneAndStopAtFive) {
    struct Case {
        float startX;
        std::vector<float> xs;
    };
    // Each new body stands 0.3 to the right of the last one until 1.2 is reached, then 0.3 back.
    // From 0 that gives 0.3, 0.6, 0.9, 1.2; from 0.9 it swings between 1.2 and 0.9.
    for (const Case& test : {Case{0, {0.3f, 0.6f, 0.9f, 1.2f}}, Case{0.9f, {1.2f, 0.9f, 1.2f, 0.9f}}}) {
        RestartGame();
        // Must be set before the first press, since the step is counted from the last body in the
        // list.
        Body().transform.localPosition.x = test.startX;
        for (float x : test.xs) {
            Game().OnAddBtnClick();
            GameObject& added = *Bodies().back();
            EXPECT_EQ(&added, BodyController::Instance->Body.Get()) << "the new body is the current one";
            EXPECT_NEAR(added.transform.localPosition.x, x, 1e-5) << "from " << test.startX;
            EXPECT_FLOAT_EQ(added.transform.localPosition.y, Bodies().front()->transform.localPosition.y);
            EXPECT_FLOAT_EQ(added.transform.localScale.x, Bodies().front()->transform.localScale.x) << "design-time scale";
            // The order is the body's index in the list, so the second body gets 1 and the fifth
            // gets 4, in front of those added earlier.
            EXPECT_EQ(added.GetComponent<SortingGroup>()->sortingOrder, static_cast<int>(Bodies().size()) - 1);
        }
        ASSERT_EQ(Bodies().size(), 5u);
        Game().OnAddBtnClick();
        EXPECT_EQ(Bodies().size(), 5u) << "the sixth press does nothing";
        // Counts the objects in the scene as well as the list, so a body made but not listed would
        // show.
        EXPECT_EQ(Screen().Character->childCount(), 5);
    }
}

// The game screen adds bodies to the list of the menu state it started with; once that state is
// gone it has no list to add to, not a dangling one.
TEST_F(GameScreenTest, AGoneMenuStateLeavesTheAddButtonWithoutBodies) {
    // Taken before the destruction because Game() reaches the panel through Screen(). Only the
    // menu state's component is destroyed; its object, and the game screen below it, live on.
    UIGame& game = Game();
    GameObject::Destroy(&Screen());
    Frames(1);
    game.OnAddBtnClick();
    nlohmann::json described;
    game.Describe(described);
    EXPECT_EQ(described["BodyCount"], 0);
}

TEST_F(GameScreenTest, TheEditButtonAlternatesItsThreeButtons) {
    for (int press = 1; press <= 4; ++press) {
        Game().OnEditBtnClick();
        // Lets the three tweens run to their end, where progress is exactly 1 after an odd press
        // and 0 after an even one. Four presses make two full rounds.
        Frames(40);
        const float out = press % 2 == 1 ? 1.0f : 0.0f;
        EXPECT_EQ(Game().editSwitch, press % 2 == 1);
        for (Tween* tween : {Game().ClearBtnTween.Get(), Game().HelpBtnTween.Get(), Game().CommentBtnTween.Get()})
            EXPECT_FLOAT_EQ(tween->progress(), out) << "press " << press;
    }
}

TEST_F(GameScreenTest, LeavingFullScreenShowsTheMenusAtOnceAndKeepsThem) {
    Game().OnEnterFullScreenBtnClick();
    EXPECT_TRUE(Screen().IsFullScreenMode);
    EXPECT_FALSE(Singleton<GameManager>::Instance()->CanDisplayGift());
    // The menus go inactive once their slide out has ended, so this waits for it.
    Frames(40);
    EXPECT_FALSE(Screen().Menus->activeSelf());
    EXPECT_FALSE(Game().FadeBtns->activeSelf());
    EXPECT_TRUE(Game().FullScreenBtns->activeSelf());

    Game().OnExitFullScreenBtnClick();
    EXPECT_FALSE(Screen().IsFullScreenMode);
    EXPECT_TRUE(Screen().Menus->activeSelf()) << "before the slide back has run";
    EXPECT_TRUE(Game().FadeBtns->activeSelf());
    EXPECT_FALSE(Game().FullScreenBtns->activeSelf());
    // The slide back runs on the same tween that hid the menus on the way out. Its end must not
    // hide them again, which shows only after it has finished.
    Frames(40);
    EXPECT_TRUE(Screen().Menus->activeSelf()) << "the finished slide back does not hide them";
    EXPECT_FLOAT_EQ(Screen().Menus->GetComponent<Tween>()->progress(), 0);
}

TEST_F(GameScreenTest, AScreenshotIsTheWholeScreenAsRgbPngAndTheShareImageKeepsItsShape) {
    At(2027, 3, 4, 5, 6, 7);
    // Read before the screenshot: the share image keeps this height, and its width is fitted to
    // the picture.
    const float height = Panel("SharePanel/ShareFrame/AvatarImage").GetComponent<RectTransform>()->sizeDelta.y;
    Game().OnScreenshotBtnClick();
    // The numbers are joined without padding: 2027, 3, 4, 5, 6, 7 become 202734567.
    EXPECT_EQ(Game().SharedImagFileName, "Lumidoll202734567.png");
    EXPECT_EQ(Game().filePath, Application::persistentDataPath() + "/Lumidoll202734567.png");
    const auto png = File::ReadAllBytes(Game().filePath);
    // Byte 25 is the last one read below, so the file has to be longer than that.
    ASSERT_GT(png.size(), 26u);
    // PNG stores numbers with the highest byte first. After the 8-byte signature and 8 bytes of
    // chunk length and type, the header's width is at byte 16, the height at 20, the bit depth at
    // 24 and the colour type at 25, where 2 means RGB.
    auto be32 = [&](std::size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(be32(16), 1080);
    EXPECT_EQ(be32(20), 1920);
    EXPECT_EQ(png[25], 2) << "24-bit RGB, no alpha";
    EXPECT_EQ(Crypto::Base64Decode(Game().EncodedImg), std::string(png.begin(), png.end()));

    auto* avatar = Panel("SharePanel/ShareFrame/AvatarImage").GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(avatar->sizeDelta.y, height);
    // 1080 / 1920 is 0.5625, the shape of the screen.
    EXPECT_FLOAT_EQ(avatar->sizeDelta.x, 0.5625f * height);
    EXPECT_TRUE(Panel("SharePanel").activeSelf());
}

// On a wide screen the screenshot is wide too: the frame grows round it, and both stay on the plate.
class WideScreenShareTest : public GameScreenTest {
protected:
    // Set in the constructor because googletest runs it before SetUp, so the size is in place when
    // the fixture sets up. 720 / 960 gives the 0.75 checked below.
    WideScreenShareTest() { width = 720, height = 960; }
};

TEST_F(WideScreenShareTest, TheFrameFitsTheScreenshot) {
    for (int shot = 0; shot < 2; ++shot) {  // the second keeps the frame's margin
        Game().OnScreenshotBtnClick();
        Frames(1);
        const ScreenRect picture = Panel("SharePanel/ShareFrame/AvatarImage").GetComponent<RectTransform>()->ScreenBounds();
        const ScreenRect frame = Panel("SharePanel/ShareFrame").GetComponent<RectTransform>()->ScreenBounds();
        const ScreenRect plate = Panel("SharePanel/BacBox").GetComponent<RectTransform>()->ScreenBounds();
        EXPECT_NEAR(picture.width / picture.height, 0.75f, 0.01f) << "the picture keeps the screen's shape";
        EXPECT_GT(picture.x, frame.x + 10) << "inside the frame's border";
        EXPECT_LT(picture.x + picture.width, frame.x + frame.width - 10);
        EXPECT_GE(frame.x, plate.x) << "the frame on the plate";
        EXPECT_LE(frame.x + frame.width, plate.x + plate.width);
        // The panel is closed so the next screenshot opens it again. A frame sized from its
        // already grown self, and not from its margin, would then fail the checks on the second
        // round.
        Panel("SharePanel").SetActive(false);
    }
}

TEST_F(GameScreenTest, ScreenshotsInTheSameSecondOrWithNumbersRunTogetherShareOneFile) {
    // 2027, 1, 11 and 2027, 11, 1 both run together as 2027111, and with 1:02:03 both names end in
    // 2027111123.
    At(2027, 1, 11, 1, 2, 3);
    Game().OnScreenshotBtnClick();
    const std::string first = Game().filePath;
    At(2027, 11, 1, 1, 2, 3);
    // One more body changes the picture, so the last check can tell the second screenshot from the
    // first.
    Game().OnAddBtnClick();
    Frames(2);
    Game().OnScreenshotBtnClick();
    EXPECT_EQ(Game().filePath, first);
    EXPECT_EQ(Directory::GetFiles(Application::persistentDataPath(), "Lumidoll*.png").size(), 1u);
    const auto png = File::ReadAllBytes(first);
    EXPECT_EQ(Crypto::Base64Decode(Game().EncodedImg), std::string(png.begin(), png.end())) << "the second replaced the first";
}

TEST_F(GameScreenTest, SavingToTheGalleryToastsWhetherTheCopyWorked) {
    Game().OnScreenshotBtnClick();
    // Drops what the screenshot itself may have called, so that the first call below comes from
    // the gallery button.
    Native().TakeCalls();
    Game().OnSaveToPhotoAlbumBtnClick();
    const auto calls = Native().TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().method, "copyToScreenshots");
    EXPECT_EQ(calls.front().arguments, (std::vector<std::string>{Game().filePath, Game().SharedImagFileName}));
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"The picture is saved in your gallery."});

    // The native side now answers that the copy failed; the player must hear of it in a different
    // toast.
    Native().copyAnswer = false;
    Game().OnSaveToPhotoAlbumBtnClick();
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"The picture could not be copied into your gallery."});
}

TEST_F(GameScreenTest, SupportMailsSendTheFilesAndTheReadableRecordOnlyAfterTheFirst) {
    // Puts the save file on disk, since the first mail sends its text exactly as stored.
    Data().SaveUserData();
    Native().TakeCalls();
    Game().OnEmail2BtnClick();
    EXPECT_TRUE(MailBodies().empty()) << "nothing to decrypt yet";
    Button& readable = *Game().Email2Btn;
    EXPECT_FALSE(readable.interactable()) << "the readable copy waits for the save file";
    EXPECT_EQ(readable.targetGraphic->color.a, ControlLook::FadedAlpha) << "and looks it";

    // The first mail unlocks the second button, for the look as well as the press: the label goes
    // back to full alpha, 255.
    Game().OnEmail1BtnClick();
    EXPECT_TRUE(readable.interactable());
    EXPECT_EQ(readable.gameObject()->GetComponentInChildren<Text>(true)->color.a, 255);
    EXPECT_EQ(MailBodies(), std::vector<std::string>{File::ReadAllText(Data().UserDataPath)});
    Game().OnEmail2BtnClick();
    const auto plain = MailBodies();
    ASSERT_EQ(plain.size(), 1u);
    // The quoted field name can be found only in readable JSON, so this tells the decrypted record
    // from the stored text.
    EXPECT_NE(plain.front().find("\"GachaCoin\""), std::string::npos);

    if (File::Exists(Data().TemplateLibraryPath)) File::Delete(Data().TemplateLibraryPath);
    // Clears earlier toasts, as the comparison below is with the whole list.
    Native().TakeToasts();
    Game().OnEmail3BtnClick();
    EXPECT_TRUE(MailBodies().empty()) << "no outfit library, no mail";
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"The mail was not written: its file cannot be read."});
    Data().SaveTemplateLibrary();
    Game().OnEmail3BtnClick();
    EXPECT_EQ(MailBodies(), std::vector<std::string>{File::ReadAllText(Data().TemplateLibraryPath)});
}

TEST_F(GameScreenTest, TheGiftButtonWaitsWhileTheCountdownRuns) {
    GameObject& gift = *Game().GiftBoxBtn;
    EXPECT_TRUE(gift.GetComponent<Button>()->interactable()) << "no period stored: usable at once";
    EXPECT_FALSE(gift.Find("ClockBox")->activeSelf());
    EXPECT_TRUE(gift.Find("GiftKira")->activeSelf());

    // A period that begins at this very moment has all its time left, so the countdown must be
    // running once the timer is recovered.
    PlayerPrefs::SetString(TextTimer::SpawnTimeKey, Clock::FormatIso8601(Clock::UtcNow()));
    Game().RecoverOrStartTextTimer();
    Frames(1);
    EXPECT_TRUE(gift.Find("ClockBox")->activeSelf());
    EXPECT_FALSE(gift.GetComponent<Button>()->interactable());
    EXPECT_FALSE(gift.Find("GiftKira")->activeSelf());
}

// A button's listener that calls another part of the screen does nothing once that part is gone.
TEST_F(GameScreenTest, AButtonOutlivingWhatItCallsDoesNothingOfIt) {
    // The gacha canvas is a root of its own and not below the screen, so it is looked for among
    // the roots. The cast gives both returns one type, without which the lambda would not compile.
    const auto root = [](const std::string& name) {
        for (const auto& object : World::Instance().roots())
            if (object->name == name) return object.get();
        return static_cast<GameObject*>(nullptr);
    };
    // The lookups are inside the lambdas, so they run after RestartGame and find the objects of
    // that scene. The last case destroys just the component, as Game() returns that and not its
    // object; the panel and its buttons stay.
    const struct {
        const char* what;
        std::function<void()> destroy;
        const char* pressed;
    } cases[] = {
        {"the gacha screen", [&] { GameObject::Destroy(root("GachaCanvas")); }, "GamePanel/FadeBtns/RightUpBtns/GachaBtn"},
        {"the settings panel", [] { GameObject::Destroy(&Panel("SettingPanel")); }, "GamePanel/FadeBtns/RightUpBtns/SetBtn"},
        {"the rating box", [] { GameObject::Destroy(&Panel("CommentPanel")); }, "Menus/LeftDownBtns/CommentBtn"},
        {"the game screen's component", [] { GameObject::Destroy(&Game()); }, "GamePanel/FadeBtns/LeftUpBtns/GiftBoxBtn"},
    };
    for (const auto& test : cases) {
        // Each case needs an unbroken scene, as the one before has destroyed part of it.
        RestartGame();
        // Found before the destruction, so that the same button is pressed afterwards.
        GameObject* button = Screen().gameObject()->Find(test.pressed);
        ASSERT_NE(button, nullptr) << test.pressed;
        test.destroy();
        Frames(1);
        Click(*button);
        Frames(2);
        // The press has to come through without a crash and leave the button on the screen;
        // nothing else is expected of it.
        EXPECT_TRUE(button->activeInHierarchy()) << test.what;
    }
}
}  // namespace
