// Sprites by resource path: the PNG, its pivot record, the cache and its release.
#include <filesystem>

#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {
class SpriteTest : public EngineTest {
protected:
    TempDir dir;
    std::string previousRoot;
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::Root();
        std::filesystem::create_directories(dir / "Props/Upper");
        Texture2D picture(40, 20);
        const auto png = picture.EncodeToPNG();
        for (const char* name : {"coat3", "plain", "broken"})
            File::WriteAllBytes(dir / (std::string("Props/Upper/") + name + ".png"), {png.begin(), png.end()});
        File::WriteAllText(dir / "Props/Upper/coat3.sprite.json", R"({"pivot":[0.25,1.5],"pixelsPerUnit":50})");
        File::WriteAllText(dir / "Props/Upper/broken.sprite.json", R"({"pivot":"middle"})");
        Resources::SetRoot(dir.path());
        Sprite::ReleaseAll();
    }
    void TearDown() override {
        Sprite::ReleaseAll();
        Resources::SetRoot(previousRoot);
        EngineTest::TearDown();
    }
};

TEST_F(SpriteTest, LoadsThePictureWithItsPivotRecord) {
    ExpectErrorLogged("sprite \"Props/Upper/broken\" has a bad .sprite.json");
    struct Case {
        const char* path;
        Vector2 pivot;
        float pixelsPerUnit;
        bool complains;
    };
    for (const Case& c :
         {Case{"Props/Upper/coat3", {0.25f, 1.5f}, 50, false}, Case{"Props/Upper/plain", {0.5f, 0.5f}, 100, false},
          Case{"Props/Upper/broken", {0.5f, 0.5f}, 100, true}}) {
        const auto sprite = Sprite::Load(c.path);
        ASSERT_NE(sprite, nullptr) << c.path;
        EXPECT_EQ(sprite->pivot, c.pivot) << c.path;
        EXPECT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit) << c.path;
        EXPECT_EQ(sprite->rect.width, 40);
        EXPECT_EQ(Logged(LogType::Error, "bad .sprite.json"), c.complains) << c.path;
    }
    EXPECT_EQ(Sprite::Load("Props/Upper/coat3")->name, "coat3");
}

TEST_F(SpriteTest, CachesUntilReleasedAndHoldersKeepTheirs) {
    const auto first = Sprite::Load("Props/Upper/plain");
    EXPECT_EQ(Sprite::Load("Props/Upper/plain"), first);
    EXPECT_EQ(Sprite::cachedCount(), 1u);
    Sprite::Release("Props/Upper/plain");
    EXPECT_EQ(Sprite::cachedCount(), 0u);
    const auto again = Sprite::Load("Props/Upper/plain");
    EXPECT_NE(again, first);
    EXPECT_EQ(first->texture->width(), 40);  // the old holder's picture is still whole
}

// The browser loads a transparent stand-in first and the real picture when it has arrived: every
// holder of the sprite then draws the new picture.
TEST_F(SpriteTest, AReloadShowsThePictureNowAtThePathToEveryHolder) {
    const auto held = Sprite::Load("Props/Upper/plain");
    EXPECT_EQ(held->texture->GetPixel(3, 3).a, 0);
    Texture2D arrived(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) arrived.SetPixel(x, y, {230, 50, 130, 255});
    const auto png = arrived.EncodeToPNG();
    File::WriteAllBytes(dir / "Props/Upper/plain.png", {png.begin(), png.end()});
    EXPECT_TRUE(Sprite::Reload("Props/Upper/plain"));
    EXPECT_EQ(Sprite::Load("Props/Upper/plain"), held);
    EXPECT_EQ(held->texture->GetPixel(3, 3).a, 255);
    EXPECT_EQ(Sprite::cachedPaths(), std::vector<std::string>{"Props/Upper/plain"});

    EXPECT_FALSE(Sprite::Reload("Props/Upper/coat3")) << "not loaded, so nothing to reload";
    ExpectErrorLogged("sprite \"Props/Upper/plain\" is no PNG picture");
    File::WriteAllText(dir / "Props/Upper/plain.png", "not a picture");
    EXPECT_FALSE(Sprite::Reload("Props/Upper/plain"));
    EXPECT_EQ(held->texture->GetPixel(3, 3).a, 255) << "a broken arrival keeps the picture shown";
}

// Sprites nothing holds stay cached, the last asked for first, up to a bound on their pixels.
TEST_F(SpriteTest, UnusedSpritesAreKeptUpToABound) {
    File::WriteAllBytes(dir / "Props/Upper/huge.png", Texture2D(1024, 1025).EncodeToPNG());
    auto held = Sprite::Load("Props/Upper/huge");
    Sprite::Load("Props/Upper/plain");
    Sprite::Load("Props/Upper/coat3");
    Sprite::ReleaseUnused();
    EXPECT_EQ(Sprite::cachedCount(), 3u);  // the huge one is held; the small ones fit
    held.reset();
    Sprite::Load("Props/Upper/plain");  // asked for again: the newest
    Sprite::ReleaseUnused();
    EXPECT_EQ(Sprite::cachedCount(), 2u);  // the huge one alone is over the bound
    EXPECT_NE(Sprite::Load("Props/Upper/coat3"), nullptr);
}

TEST_F(SpriteTest, MissingOrOutsidePathsGiveNoSprite) {
    ExpectErrorLogged("no sprite at");
    ExpectErrorLogged("refused resource path");
    for (const char* path : {"Props/Upper/none", "../Props/Upper/plain", "/etc/passwd", ""}) {
        EXPECT_EQ(Sprite::Load(path), nullptr) << path;
        EXPECT_TRUE(Logged(LogType::Error, "")) << path;
    }
    EXPECT_EQ(Sprite::cachedCount(), 0u);
}

// A picture read from PNG is decoded once, at its first draw, straight into the renderer's
// copy: the texture holds no pixels of its own, and one from a file not even the PNG. A read
// or a new renderer decodes the PNG again.
TEST_F(SpriteTest, APictureFromPngIsDecodedWhenDrawnAndKeepsNoCopy) {
    Texture2D picture(4, 2);
    picture.SetPixel(3, 1, {0, 0, 255, 255});
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(picture.EncodeToPNG()));
    EXPECT_FALSE(loaded.holdsPixels());
    EXPECT_EQ(loaded.width(), 4);
    ASSERT_NE(loaded.Native(), nullptr);
    EXPECT_FALSE(loaded.holdsPixels());
    EXPECT_EQ(loaded.GetPixel(3, 1).b, 255);

    const auto sprite = Sprite::Load("Props/Upper/plain");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width(), 40);  // from the header, before any decoding
    EXPECT_FALSE(sprite->texture->holdsPixels());
    EXPECT_FALSE(sprite->texture->holdsPng());
    MakeCamera();
    MakeSprite("plain", sprite);
    Frame::Render();
    EXPECT_FALSE(sprite->texture->holdsPixels());
    EXPECT_FALSE(sprite->texture->holdsPng());
    Graphics::Close();
    Graphics::OpenHeadless(Width, Height);
    EXPECT_NE(sprite->texture->Native(), nullptr);

    // Written pixels are the texture's own from then on.
    loaded.SetPixel(0, 0, {255, 0, 0, 255});
    ASSERT_NE(loaded.Native(), nullptr);
    EXPECT_TRUE(loaded.holdsPixels());
    EXPECT_EQ(loaded.GetPixel(0, 0).r, 255);
}

// Only the header is read at load, so a picture damaged further in fails at its first draw:
// it is logged once, naming the file, and drawn as nothing.
TEST_F(SpriteTest, APictureThatDoesNotDecodeIsLoggedOnceAndDrawnEmpty) {
    ExpectErrorLogged("torn.png is a damaged PNG, so it is drawn empty");
    Texture2D red(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) red.SetPixel(x, y, {255, 0, 0, 255});
    auto png = red.EncodeToPNG();
    png.resize(png.size() / 2);
    File::WriteAllBytes(dir / "Props/Upper/torn.png", {png.begin(), png.end()});
    const auto sprite = Sprite::Load("Props/Upper/torn");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect.width, 40);
    MakeCamera(Color::Black());
    MakeSprite("torn", sprite);
    EXPECT_EQ(Pixel(Width / 2, Height / 2), Color::Black());
    EXPECT_TRUE(Logged(LogType::Error, "torn.png is a damaged PNG"));
    EXPECT_EQ(Pixel(Width / 2, Height / 2), Color::Black());
    EXPECT_FALSE(Logged(LogType::Error, ""));
    EXPECT_EQ(sprite->texture->GetPixel(1, 1), Color::Clear());
    EXPECT_THROW(sprite->texture->EncodeToPNG(), std::runtime_error);
}

TEST_F(SpriteTest, PicturesDeclaringAnAbsurdSizeAreRefused) {
    ExpectErrorLogged("sprite \"Props/Upper/big\" is no PNG picture of at most");
    struct Case {
        int width, height;
        bool loads;
    };
    for (const Case& c :
         {Case{Texture2D::MaxSide, 1, true}, Case{Texture2D::MaxSide + 1, 1, false}, Case{1, Texture2D::MaxSide + 1, false}}) {
        const auto png = Texture2D(c.width, c.height).EncodeToPNG();
        Texture2D loaded(1, 1);
        EXPECT_EQ(loaded.LoadImage(png), c.loads) << c.width << "x" << c.height;
        EXPECT_EQ(loaded.width(), c.loads ? c.width : 1);
        File::WriteAllBytes(dir / "Props/Upper/big.png", png);
        Sprite::ReleaseAll();
        EXPECT_EQ(Sprite::Load("Props/Upper/big") != nullptr, c.loads);
        EXPECT_EQ(Logged(LogType::Error, "pixels a side"), !c.loads);
    }
}
}
