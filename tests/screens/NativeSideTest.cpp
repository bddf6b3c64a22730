/*
 * Tests what the desktop does with the calls a game makes to its platform: toasts, screenshots,
 * sharing, mail, links and album pictures. A toast goes from a side's showToast into a ToastQueue,
 * which passing time empties and a ToastView draws on its plate. The desktop side's effects are
 * read back from a temporary folder, a list of opened addresses and a clipboard string. The
 * recording side notes calls and passes them to the side behind it, or answers alone. One test
 * works on the shared queue, input and installed side, and has to restore them before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/Misc.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/render/Graphics.h"
#include "platform/services/DesktopNativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToastQueue.h"
#include "platform/ui/ToastView.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected bytes fails
// instead of throwing. Binary mode keeps the bytes as written.
std::string ReadFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

TEST(ToastQueue, ShowsInTurnAndFadesAtTheEnd) {
    ToastQueue queue;
    EXPECT_FALSE(queue.Current());
    queue.Show("first", 0);
    queue.Show("second", 1);
    EXPECT_EQ(queue.Current()->text, "first");
    EXPECT_FLOAT_EQ(queue.Current()->alpha, 1.0f);

    // Stops half a fade before the first toast's end, so half its alpha is left.
    queue.Advance(ToastQueue::ShortSeconds - ToastQueue::FadeSeconds / 2);
    EXPECT_EQ(queue.Current()->text, "first");
    EXPECT_NEAR(queue.Current()->alpha, 0.5f, 1e-4);

    // Time left over from the first toast counts for the next one.
    queue.Advance(ToastQueue::FadeSeconds);
    EXPECT_EQ(queue.Current()->text, "second");
    // The second toast has already run for FadeSeconds / 2, so another LongSeconds is more than
    // enough to end it.
    queue.Advance(ToastQueue::LongSeconds);
    EXPECT_FALSE(queue.Current());
}

using ToastViewTest = WorldTest;

TEST_F(ToastViewTest, ShowsTheQueueFadingWithGameTime) {
    ToastQueue queue;
    GameObject* root = ToastView::Create(queue)->gameObject();
    GameObject* plate = root->Find("Plate");
    ASSERT_NE(plate, nullptr);
    auto* label = plate->Find("Text")->GetComponent<Text>();
    // The view follows the queue when a frame runs, so the plate's state is read after a frame,
    // here and below.
    Frames(1);
    EXPECT_FALSE(plate->activeSelf());

    queue.Show("image saved", 0);
    queue.Show("fail to save data", 0);
    Frames(1);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_EQ(label->text, "image saved");
    EXPECT_EQ(label->color.a, 255);

    // Sixty frames make a second of game time. The cast drops a part frame and one frame has
    // already run, so the alpha is checked to within 16 levels of half of 255.
    Frames(static_cast<int>((ToastQueue::ShortSeconds - ToastQueue::FadeSeconds / 2) * 60));
    EXPECT_NEAR(label->color.a, 128, 16);
    EXPECT_LT(plate->GetComponent<Image>()->color.a, 128);
    // One more second finishes the first toast's fade and brings up the second, with no new call
    // to Show.
    Frames(60);
    EXPECT_EQ(label->text, "fail to save data");
    // The extra frame makes up for the part the cast drops.
    Frames(static_cast<int>(ToastQueue::ShortSeconds * 60) + 1);
    EXPECT_FALSE(plate->activeSelf());
    EXPECT_TRUE(root->keepAcrossLoads());
}

// A toast never covers the control that was just pressed: pressed in or near the low band it
// would take, the toast shows near the top; pressed anywhere else, near the bottom.
TEST_F(ToastViewTest, AToastKeepsClearOfThePlaceLastPressed) {
    Graphics::OpenHeadless(540, 960);
    ToastQueue queue;
    Vector2 pressed;
    // The view asks this callback for the last press. It reads `pressed` by reference, so one view
    // serves all the cases.
    GameObject* plate = ToastView::Create(queue, [&pressed] { return pressed; })->gameObject()->Find("Plate");
    // Shows one toast for a press and returns the anchor the view chose. The anchor is read before
    // the queue is emptied, and the last frame lets the view see it empty, so the next case begins
    // with a fresh toast.
    const auto shownAt = [&](Vector2 press) {
        pressed = press;
        queue.Show("saved", 0);
        Frames(1);
        const float y = plate->GetComponent<RectTransform>()->anchorMin.y;
        queue.Advance(ToastQueue::ShortSeconds);
        Frames(1);
        return y;
    };
    const struct {
        Vector2 press;
        float anchor;
    } cases[] = {{{270, 115}, ToastView::HighAnchor},  // on the low band
                 {{270, 160}, ToastView::HighAnchor},  // a button just above it
                 {{60, 115}, ToastView::HighAnchor},   // beside its text, still under the plate
                 {{270, 480}, ToastView::LowAnchor},
                 {{270, 900}, ToastView::LowAnchor}};
    for (const auto& c : cases) EXPECT_EQ(shownAt(c.press), c.anchor) << c.press.x << "," << c.press.y;
    Graphics::Close();
}

TEST_F(ToastViewTest, HeadlessRunRecordsAndKeepsItsGalleryInTheDataFolder) {
    TempDir data;
    Application::SetDataPath(data.path());
    DesktopNativeSide::InstallForThisRun(true);
    auto* side = dynamic_cast<RecordingNativeSide*>(NativeSide::Installed());
    ASSERT_NE(side, nullptr);

    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the copy reads them.
    std::ofstream(data / "shot.png") << "png";
    EXPECT_TRUE(side->copyToScreenshots(data / "shot.png", "shot.png"));
    EXPECT_TRUE(fs::exists(fs::path(data.path()) / "Pictures" / "Lumidoll" / "shot.png"));
    // Pressed where toasts show, as the share panel's save button is: this one shows at the top.
    Graphics::OpenHeadless(540, 960);
    // The press is already released when the toast appears: the place last pressed counts, not a
    // finger still down.
    Input::PointerDown(0, {270, 120});
    Input::PointerUp(0, {270, 120});
    side->showToast("image saved", 0);
    Frames(1);
    // The toast shows up both in the recorder's list and in the shared queue, so recording does
    // not swallow the call.
    EXPECT_EQ(side->TakeToasts(), std::vector<std::string>{"image saved"});
    EXPECT_EQ(ToastQueue::Instance().Current()->text, "image saved");
    GameObject* toasts = nullptr;
    // The view was made by the install, not by this test, so it has to be found by name among the
    // world's roots.
    for (const auto& root : World::Instance().roots())
        if (root->name == "Toasts") toasts = root.get();
    ASSERT_NE(toasts, nullptr);
    EXPECT_EQ(toasts->Find("Plate")->GetComponent<RectTransform>()->anchorMin.y, ToastView::HighAnchor);
    // The queue, input, graphics and installed side outlive this test, so they are cleared here
    // for the tests that follow.
    ToastQueue::Instance().Advance(ToastQueue::LongSeconds);
    Input::Reset();
    Graphics::Close();
    NativeSide::Install(nullptr);
}

class DesktopSide : public testing::Test {
protected:
    // Makes the data folder but not the gallery: a side has to create that itself on its first
    // copy.
    void SetUp() override { fs::create_directories(root / "data"); }

    // The two callbacks stand in for the desktop: they note the address or text in the fixture and
    // report success. They hold `this`, so the side must not outlive the fixture.
    DesktopNativeSide MakeSide() {
        return DesktopNativeSide(toasts, root / "data", root / "Pictures" / "Lumidoll", "https://store.example/app",
                                 {[this](const std::string& url) {
                                      opened.push_back(url);
                                      return true;
                                  },
                                  [this](const std::string& text) {
                                      clipboard = text;
                                      return true;
                                  }});
    }

    // Must stay above `root`, which is initialised from it: members are built in the order they
    // are declared.
    TempDir temp;
    fs::path root = temp.path();
    ToastQueue toasts;
    std::vector<std::string> opened;
    std::string clipboard;
};

TEST_F(DesktopSide, CopiesScreenshotIntoTheGallery) {
    auto side = MakeSide();
    std::ofstream(root / "data" / "Lumidoll2026122219304.png") << "png bytes";
    EXPECT_TRUE(side.copyToScreenshots((root / "data" / "Lumidoll2026122219304.png").string(), "Lumidoll2026122219304.png"));
    EXPECT_EQ(ReadFile(root / "Pictures" / "Lumidoll" / "Lumidoll2026122219304.png"), "png bytes");

    EXPECT_FALSE(side.copyToScreenshots((root / "data" / "missing.png").string(), "missing.png"));
    // The source exists here, so a refusal can come from the name alone. From Pictures/Lumidoll,
    // "../escape.png" would land in Pictures, which the last check looks at.
    for (const char* name : {"../escape.png", "a/b.png", "", ".."})
        EXPECT_FALSE(side.copyToScreenshots((root / "data" / "Lumidoll2026122219304.png").string(), name)) << name;
    EXPECT_FALSE(fs::exists(root / "Pictures" / "escape.png"));
}

// 12:02:26 and 12:22:06 both give "...12226": the second copy takes a counter, never the first's place.
TEST_F(DesktopSide, ScreenshotsSharingANameAreAllKept) {
    auto side = MakeSide();
    // The time's parts carry no leading zeros: 12, 2, 26 and 12, 22, 6 both join to 12226.
    const fs::path shot = root / "data" / "Lumidoll2026122412226.png", gallery = root / "Pictures" / "Lumidoll";
    fs::create_directories(gallery);
    // The link's target does not exist, so a check that follows links would call the name free,
    // and a copy would then create elsewhere.png outside the gallery. With -3 taken, the three
    // shots get no suffix, -2 and -4.
    fs::create_symlink(root / "elsewhere.png", gallery / "Lumidoll2026122412226-3.png");  // a link takes its name too
    for (const char* bytes : {"at 12:02:26", "at 12:22:06", "at 12:22:06 again"}) {
        // Rewrites the same source file each time, so the kept copies can differ only if an
        // earlier one was not overwritten.
        std::ofstream(shot, std::ios::trunc) << bytes;
        EXPECT_TRUE(side.copyToScreenshots(shot.string(), shot.filename().string()));
    }
    EXPECT_EQ(ReadFile(gallery / "Lumidoll2026122412226.png"), "at 12:02:26");
    EXPECT_EQ(ReadFile(gallery / "Lumidoll2026122412226-2.png"), "at 12:22:06");
    EXPECT_EQ(ReadFile(gallery / "Lumidoll2026122412226-4.png"), "at 12:22:06 again");
    EXPECT_FALSE(fs::exists(root / "elsewhere.png")) << "written through a link";
}

TEST_F(DesktopSide, SharingOpensTheFolderAndCopiesThePath) {
    auto side = MakeSide();
    fs::path picture = root / "data" / "my pic.png";
    side.shareImage(picture.string());
    // The clipboard gets the plain path, its space unescaped, while the address opened below is
    // that of the folder. The picture itself is never created, so sharing works from the path
    // alone.
    EXPECT_EQ(clipboard, picture.string());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + (root / "data").string());
}

TEST_F(DesktopSide, MailIsSavedAndOpenedAsMailto) {
    auto side = MakeSide();
    side.contactUsByEmail("help@example.com", "Lumidoll", "1.0.0", "coins & stuff\nline 2");
    EXPECT_EQ(ReadFile(root / "data" / "Mail" / "Mail0.txt"),
              "To: help@example.com\nSubject: Lumidoll 1.0.0\n\ncoins & stuff\nline 2\n");
    // Stops the test here if nothing was opened, since the next line indexes the list.
    ASSERT_EQ(opened.size(), 1u);
    // An unescaped & in the body would start a new mailto field, so it becomes %26, and the line
    // break becomes %0A. The saved copy above keeps both as typed.
    EXPECT_EQ(opened[0], "mailto:help%40example.com?subject=Lumidoll%201.0.0&body=coins%20%26%20stuff%0Aline%202");

    // A second mail never replaces the first; a long body stays out of the link.
    side.contactUsByEmail("help@example.com", "Lumidoll", "1.0.0", std::string(DesktopNativeSide::MailtoBodyLimit + 1, 'x'));
    EXPECT_TRUE(fs::exists(root / "data" / "Mail" / "Mail1.txt"));
    // The body alone is longer than MailtoBodyLimit, so a link shorter than that cannot contain
    // it.
    EXPECT_LT(opened[1].size(), DesktopNativeSide::MailtoBodyLimit);
}

TEST_F(DesktopSide, LinksGoToTheBrowserAndToastsQueue) {
    auto side = MakeSide();
    side.openThirdApp("fb://group/1", "https://social.example/group");
    side.openGooglePlay();
    side.OpenOtherApp("twitter://", "twitter://user?id=1", "https://social.example/profile");
    // Where an app address and a web address are both given, the web one is opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://social.example/group", "https://store.example/app",
                                                "https://social.example/profile"}));
    side.showToast("fail to save data", 0);
    EXPECT_EQ(toasts.Current()->text, "fail to save data");
}

TEST_F(DesktopSide, AlbumTakesADecodedPicture) {
    auto side = MakeSide();
    // Byte 0x89 is not valid UTF-8 text on its own, so it checks that the decoded bytes are
    // written untouched. Pictures are numbered from 0 in the order they are saved.
    side.SaveImgToAlbum(Misc::Base64Encode("\x89PNG"));
    side.SaveImgToAlbum(Misc::Base64Encode("\x89PNG again"));
    EXPECT_EQ(ReadFile(root / "Pictures" / "Lumidoll" / "Lumidoll0.png"), "\x89PNG");
    EXPECT_EQ(ReadFile(root / "Pictures" / "Lumidoll" / "Lumidoll1.png"), "\x89PNG again");
}

TEST(RecordingNativeSide, RecordsForwardsAndDrainsEachListAlone) {
    ToastQueue toasts;
    std::vector<std::string> opened;
    TempDir temp;
    auto desktop = std::make_unique<DesktopNativeSide>(toasts, temp.path(), temp.path(), "https://store.example/app",
                                                       DesktopNativeSide::Desktop{[&](const std::string& url) {
                                                                                      opened.push_back(url);
                                                                                      return true;
                                                                                  },
                                                                                  [](const std::string&) { return true; }});
    // The recorder takes over the desktop side, so what was forwarded is checked through the
    // `toasts` and `opened` locals.
    RecordingNativeSide side(std::move(desktop));
    side.showToast("hello", 0);
    side.openGooglePlay();
    EXPECT_FALSE(side.copyToScreenshots("/nonexistent/x.png", "x.png"));

    EXPECT_EQ(side.TakeToasts(), std::vector<std::string>{"hello"});
    EXPECT_TRUE(side.TakeToasts().empty());
    auto calls = side.TakeCalls();
    // Still three calls, showToast among them: draining the toasts above left this list alone.
    ASSERT_EQ(calls.size(), 3u);
    // Arguments are kept as text. A call that returns nothing has no answer, while the failed copy
    // below records false.
    EXPECT_EQ(calls[0], (RecordingNativeSide::Call{"showToast", {"hello", "0"}, std::nullopt}));
    EXPECT_EQ(calls[2], (RecordingNativeSide::Call{"copyToScreenshots", {"/nonexistent/x.png", "x.png"}, false}));
    EXPECT_EQ(toasts.Current()->text, "hello");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});

    // With no side behind it, the recorder answers from copyAnswer.
    RecordingNativeSide alone;
    alone.copyAnswer = false;
    EXPECT_FALSE(alone.copyToScreenshots("a", "b"));
}

}  // namespace
