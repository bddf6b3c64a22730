// Pictures at twice the screen's size: drawn in bands from the 2x raster of the art where it has
// one (enlarged where it has none, or a damaged one), without touching the kept drawings.
#include <filesystem>

#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/render/BandedPicture.h"
#include "platform/render/HdArt.h"
#include "platform/render/SortingGroup.h"
#include "support/EngineTest.h"
#include "support/PictureMatch.h"
#include "support/TempDir.h"

namespace {
constexpr Color Red{220, 40, 60, 255}, Line{30, 20, 90, 255};

// Rows of a red square `side` pixels wide; the 2x one carries a line one pixel wide down its
// middle, a detail the 1x one is too coarse to show.
std::vector<std::uint8_t> SquarePng(int side, bool withLine, int rows = 0) {
    Texture2D picture(side, rows ? rows : side);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < side; ++x) picture.SetPixel(x, y, withLine && x == side / 2 ? Line : Red);
    return picture.EncodeToPNG();
}

// The 2x picture of a 20 pixel square: 40 x 40 in strips of 16 rows, its pivot in the middle.
void WriteTwin(const std::filesystem::path& strips) {
    std::filesystem::create_directories(strips);
    for (int k = 0; k < 3; ++k) {
        const auto png = SquarePng(40, true, k < 2 ? 16 : 8);
        File::WriteAllBytes(strips / (std::to_string(k) + ".png"), {png.begin(), png.end()});
    }
    File::WriteAllText(strips.string() + ".sprite.json",
                       R"({"pivot":[0.5,0.5],"pixelsPerUnit":200,"size":[40,40],"stripRows":16})");
}

// Neighbours along the rows that differ by more than a faint step: the detail a picture shows.
int Edges(const Texture2D& picture) {
    int edges = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 1; x < picture.width(); ++x) edges += std::abs(picture.GetPixel(x, y).r - picture.GetPixel(x - 1, y).r) > 40;
    return edges;
}

class HdPictureTest : public EngineTest {
protected:
    TempDir dir;
    std::string previousRoot;
    Camera* camera = nullptr;
    GameObject* body = nullptr;
    mutable std::size_t stripsRead = 0;  // the most strips read at once

    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::Root();
        std::filesystem::create_directories(dir / "Props/Body");
        std::filesystem::create_directories(dir / "HD/Props/Body");
        std::filesystem::create_directories(dir / "UI");
        const auto small = SquarePng(20, false);
        for (const char* name : {"Square", "Missing", "Damaged", "Short", "BadRecord"}) {
            File::WriteAllBytes(dir / (std::string("Props/Body/") + name + ".png"), {small.begin(), small.end()});
            if (name != std::string("Missing")) WriteTwin(std::filesystem::path(dir / "HD/Props/Body") / name);
        }
        File::WriteAllBytes(dir / "UI/Frame.png", {small.begin(), small.end()});
        // A byte changed in the last strip's pixels, a strip gone, a record out of range.
        auto damaged = File::ReadAllBytes(dir / "HD/Props/Body/Damaged/2.png");
        damaged[damaged.size() - 20] ^= 0x40;
        File::WriteAllBytes(dir / "HD/Props/Body/Damaged/2.png", damaged);
        std::filesystem::remove(dir / "HD/Props/Body/Short/1.png");
        File::WriteAllText(dir / "HD/Props/Body/BadRecord.sprite.json",
                           R"({"pivot":[0.5,0.5],"pixelsPerUnit":-2,"size":[40,40],"stripRows":16})");
        Resources::SetRoot(dir.path());
        Sprite::ReleaseAll();
        camera = MakeCamera({250, 240, 200, 255});
        body = GameObject::Create("Body");
        body->AddComponent<SortingGroup>();
    }
    void TearDown() override {
        Sprite::ReleaseAll();
        Resources::SetRoot(previousRoot);
        EngineTest::TearDown();
    }

    // A sprite of the body at x units, at one picture pixel a screen pixel.
    void Wear(const char* path, float x) {
        SpriteRenderer* renderer = MakeSprite(path, Sprite::Load(path), body);
        renderer->gameObject()->transform.localPosition = {x, 0, 0};
        renderer->gameObject()->transform.localScale = {10, 10, 1};
    }

    // In bands of 50 rows, the last one shorter; the 2x art's strips let go after each band.
    std::shared_ptr<Texture2D> Hd(HdArt* art = nullptr) const {
        const auto png = BandedPicture::Render(
            {Width, Height}, 2,
            [this, art] {
                Graphics::Fill({0, 0, Width, Height}, camera->backgroundColor);
                camera->Render();
                if (art) {
                    stripsRead = std::max(stripsRead, art->readStripCount());
                    art->ReleaseDrawn();
                }
            },
            50);
        EXPECT_EQ(png.width, 2 * Width);
        EXPECT_EQ(png.height, 2 * Height);
        return DecodedPng(png.bytes);
    }
};

TEST_F(HdPictureTest, DrawsTwiceTheScreenFromThe2xArtWhereItLiesAtOneX) {
    Wear("Props/Body/Square", -2);
    Wear("UI/Frame", 2);  // no 2x raster: drawn enlarged, quietly
    Frame::Render();
    const auto normal = Graphics::CaptureScreen();
    const auto enlarged = Hd();
    std::shared_ptr<Texture2D> sharp;
    {
        HdArt art("Props/");
        sharp = Hd(&art);
        EXPECT_EQ(art.pictureCount(), 1u);
        EXPECT_EQ(art.readStripCount(), 0u);
    }
    // The square's 80 rows at 2x lie across two bands of 50, each showing some of its strips.
    EXPECT_GE(stripsRead, 1u);
    EXPECT_LE(stripsRead, 3u);
    ASSERT_TRUE(sharp && enlarged);
    EXPECT_GE(AlikeShare(*Halved(*sharp), *normal, 12), 0.97);
    EXPECT_GE(AlikeShare(*Halved(*enlarged), *normal, 12), 0.97);
    // The 2x line shows, one pixel wide, only in the picture from the 2x art.
    EXPECT_GT(Edges(*sharp), Edges(*enlarged));
    const int left = Width - 40;  // the square's middle at 2x: (Width / 2 - 20) * 2
    int lineRows = 0;
    for (int y = 0; y < 2 * Height; ++y) lineRows += Near(sharp->GetPixel(left, y), Line, 30);
    EXPECT_GE(lineRows, 25);
    // The UI picture is the same enlarged either way.
    for (int y = Height - 10; y < Height + 10; ++y)
        EXPECT_EQ(sharp->GetPixel(Width + 40, y), enlarged->GetPixel(Width + 40, y)) << y;
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

TEST_F(HdPictureTest, APictureWithNoUsable2xOneIsDrawnEnlargedWithAWarning) {
    struct Case {
        const char* path;
        const char* warning;
    };
    for (const Case& c : {Case{"Props/Body/Missing", "there is none"}, Case{"Props/Body/Damaged", "strip 2 is no whole PNG"},
                          Case{"Props/Body/Short", "strip 1 is missing"}, Case{"Props/Body/BadRecord", "bad .sprite.json"}}) {
        Wear(c.path, 0);
        const auto enlarged = Hd();
        std::shared_ptr<Texture2D> hd;
        {
            HdArt art("Props/");
            hd = Hd(&art);
            EXPECT_EQ(art.pictureCount(), 0u) << c.path;
        }
        ASSERT_TRUE(hd && enlarged);
        EXPECT_EQ(AlikeShare(*hd, *enlarged, 0), 1.0) << c.path;
        const auto logged = Debug::TakeCaptured();
        ASSERT_EQ(logged.size(), 1u) << c.path;  // once, however many bands draw it
        EXPECT_EQ(logged[0].type, LogType::Warning) << c.path;
        EXPECT_NE(logged[0].message.find(c.path), std::string::npos) << logged[0].message;
        EXPECT_NE(logged[0].message.find(c.warning), std::string::npos) << logged[0].message;
        body->childList().back()->SetActive(false);
    }
}

TEST_F(HdPictureTest, ABuildWithout2xArtSaysSoOnceAndDrawsEverythingEnlarged) {
    std::filesystem::remove_all(dir / "HD");
    Wear("Props/Body/Square", 0);
    const auto enlarged = Hd();
    const HdArt art("Props/");
    EXPECT_EQ(AlikeShare(*Hd(), *enlarged, 0), 1.0);
    const auto logged = Debug::TakeCaptured();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, LogType::Warning);
    EXPECT_NE(logged[0].message.find("no 2x art"), std::string::npos) << logged[0].message;
}

// The body's kept drawing stays as it was: the next frame still copies it and shows the same.
TEST_F(HdPictureTest, TheKeptDrawingsStayValid) {
    Wear("Props/Body/Square", 0);
    Frame::Render();  // sprite by sprite, then kept from the next frame on
    Frame::Render();
    std::vector<DrawCall> before;
    Graphics::LogDraws(&before);
    Frame::Render();
    Graphics::LogDraws(nullptr);
    const auto shot = Graphics::CaptureScreen();
    {
        HdArt art("Props/");
        Hd(&art);
    }
    EXPECT_FALSE(Frame::Render());  // nothing the screen shows was drawn again
    std::vector<DrawCall> after;
    Graphics::LogDraws(&after);
    Graphics::RedrawNextFrame();
    Frame::Render();
    Graphics::LogDraws(nullptr);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k) EXPECT_EQ(after[k].texture, before[k].texture) << k;
    const SDL_Texture* own = body->childList().front()->GetComponent<SpriteRenderer>()->sprite->texture->Native();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [own](const DrawCall& call) { return call.texture == own; }));
    EXPECT_EQ(AlikeShare(*Graphics::CaptureScreen(), *shot, 0), 1.0);
}
}  // namespace
