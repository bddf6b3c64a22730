// The share panel's HD picture of the real stage: twice the screenshot's size, the same picture
// when seen at 1x, sharper than the screenshot enlarged, and saved beside it as "...@2x.png".
#include <gtest/gtest.h>

#include "app/menus/MenuFixture.h"
#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "screens/game/UIGame.h"
#include "support/PictureMatch.h"

namespace {
class ShareHdTest : public MenuFixture {
protected:
    static UIGame& Game() { return *Screen().gameObject()->Find("GamePanel")->GetComponent<UIGame>(); }
    static RecordingNativeSide& Native() { return *static_cast<RecordingNativeSide*>(NativeSide::Installed()); }
};

// Along the rows and columns of a region, the squared steps in green over two pixels: an edge
// drawn from the 2x art rises within two pixels, one enlarged from the 1x art takes about four.
double Steepness(const Texture2D& picture, int x0, int y0, int size) {
    double energy = 0;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const int here = picture.GetPixel(x, y).g;
            const int across = picture.GetPixel(x + 2, y).g - here, down = picture.GetPixel(x, y + 2).g - here;
            energy += across * across + down * down;
        }
    return energy;
}

TEST_F(ShareHdTest, TheHdPictureIsTheScreenshotAtTwiceItsSizeDrawnFromThe2xArt) {
    Game().OnScreenshotBtnClick();
    const auto normal = DecodedPng(File::ReadAllBytes(Game().filePath));
    Native().TakeCalls();
    Debug::TakeCaptured();
    Game().OnSaveHdBtnClick();
    for (const auto& entry : Debug::TakeCaptured()) EXPECT_EQ(entry.message.find("2x"), std::string::npos) << entry.message;
    EXPECT_EQ(Game().HdImgFileName, UIGame::HdFileName(Game().SharedImagFileName));
    const std::string folder = Application::persistentDataPath() + "/";
    const auto calls = Native().TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().arguments, (std::vector<std::string>{folder + Game().HdImgFileName, Game().HdImgFileName}));
    EXPECT_EQ(Native().TakeToasts(), std::vector<std::string>{"The picture is saved in your gallery."});

    const auto hd = DecodedPng(File::ReadAllBytes(folder + Game().HdImgFileName));
    ASSERT_TRUE(hd && normal);
    ASSERT_EQ(hd->width(), 2 * normal->width());
    ASSERT_EQ(hd->height(), 2 * normal->height());
    EXPECT_GE(AlikeShare(*Halved(*hd), *normal, 24), 0.97);
    // The head, where the lines are finest, is sharper than the same picture drawn from the 1x art.
    const auto enlarged = DecodedPng(UIGame::CaptureCameraHd(*Camera::main(), "no such folder/").bytes);
    ASSERT_TRUE(enlarged);
    const int faceX = normal->width() - 200, faceY = normal->height() / 2;
    const double sharp = Steepness(*hd, faceX, faceY, 400), coarse = Steepness(*enlarged, faceX, faceY, 400);
    EXPECT_GT(sharp, 1.15 * coarse) << sharp << " against " << coarse;
}

TEST_F(ShareHdTest, TheNameIsTheScreenshotsWith2x) {
    EXPECT_EQ(UIGame::HdFileName("Lumidoll2026122412226.png"), "Lumidoll2026122412226@2x.png");
    EXPECT_EQ(UIGame::HdFileName("Lumidoll"), "Lumidoll@2x.png");
}
}  // namespace
