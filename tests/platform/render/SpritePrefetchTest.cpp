// Pictures decoded ahead of their first draw: a bounded amount a step, each once, held until
// other pictures are wanted.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/render/SpritePrefetch.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace {
// Pictures of 20 x 20 pixels, two to a step; "big" is too large for any step.
constexpr std::size_t Side = 20, Pixels = Side * Side, StepBudget = 2 * Pixels + Pixels / 2;
const Color Colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}};
const std::vector<std::string> Five = {"Icons/p0", "Icons/p1", "Icons/p2", "Icons/p3", "Icons/p4"};

class SpritePrefetchTest : public EngineTest {
protected:
    TempDir dir;
    std::string previousRoot;

    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = Resources::Root();
        std::filesystem::create_directories(dir / "Icons");
        for (std::size_t k = 0; k < Five.size(); ++k) WritePicture(Five[k], Side, Colours[k]);
        WritePicture("Icons/big", 2 * Side, Colours[0]);
        Resources::SetRoot(dir.path());
        Sprite::ReleaseAll();
        MakeCamera(Color::Black());
    }
    void TearDown() override {
        Sprite::ReleaseAll();
        Resources::SetRoot(previousRoot);
        EngineTest::TearDown();
    }

    void WritePicture(const std::string& path, std::size_t side, Color colour) {
        Texture2D picture(static_cast<int>(side), static_cast<int>(side));
        for (std::size_t y = 0; y < side; ++y)
            for (std::size_t x = 0; x < side; ++x) picture.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
        const auto png = picture.EncodeToPNG();
        File::WriteAllBytes(dir / (path + ".png"), {png.begin(), png.end()});
    }
    static bool Decoded(const std::string& path) { return Sprite::Load(path)->texture->uploaded(); }
    // Each picture drawn in a row across the screen, one world unit (ten pixels) apart; "" leaves a gap.
    static void Show(const std::vector<std::string>& paths) {
        for (std::size_t k = 0; k < paths.size(); ++k)
            if (!paths[k].empty())
                MakeSprite(paths[k].c_str(), Sprite::Load(paths[k]))->transform().localPosition = {static_cast<float>(k) - 2, 0,
                                                                                                   0};
    }
    static Color Shown(std::size_t k) { return Pixel(Width / 2 + (static_cast<int>(k) - 2) * 10, Height / 2); }
};

TEST_F(SpritePrefetchTest, DecodesAFewPicturesAStepInOrderAndEachOnce) {
    SpritePrefetch prefetch(StepBudget, 100 * Pixels);
    prefetch.Want(Five);
    Graphics::Close();
    EXPECT_EQ(prefetch.Step(), 0u) << "no renderer, nothing to decode for";
    Graphics::OpenHeadless(Width, Height);

    const struct {
        std::size_t decoded;
        int fetched;  // the first pictures decoded so far
    } steps[] = {{2 * Pixels, 2}, {2 * Pixels, 4}, {Pixels, 5}, {0, 5}};
    for (const auto& step : steps) {
        EXPECT_EQ(prefetch.Step(), step.decoded);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(Decoded(Five[k]), k < step.fetched) << Five[k] << " after " << step.fetched;
    }
    EXPECT_TRUE(prefetch.done());
    EXPECT_EQ(prefetch.heldPixels(), 5 * Pixels);

    // The draw finds them decoded: with the files gone it still shows every picture.
    for (const auto& path : Five) std::filesystem::remove(dir / (path + ".png"));
    Show(Five);
    for (std::size_t k = 0; k < Five.size(); ++k) EXPECT_EQ(Shown(k), Colours[k]) << Five[k];

    // Wanted again, they are found decoded in the cache.
    prefetch.Want(Five);
    EXPECT_EQ(prefetch.Step(), 0u);
    EXPECT_EQ(prefetch.heldCount(), 5u);
}

TEST_F(SpritePrefetchTest, LeavesTooBigPicturesToTheirFirstDrawAndHoldsNoMoreThanItsLimit) {
    SpritePrefetch prefetch(StepBudget, 3 * Pixels);
    prefetch.Want({"Icons/big", "Icons/p0", "Icons/p1", "Icons/p2", "Icons/p3"});
    EXPECT_EQ(prefetch.Step(), 2 * Pixels);
    EXPECT_FALSE(Decoded("Icons/big"));
    EXPECT_EQ(prefetch.Step(), Pixels);
    EXPECT_TRUE(prefetch.done());
    EXPECT_FALSE(Decoded("Icons/p3")) << "past the holding limit";
    EXPECT_EQ(prefetch.heldPixels(), 3 * Pixels);

    // What is no longer wanted is let go once the new list is gone through: what nothing else
    // holds leaves the cache, what is shown stays.
    Show({"Icons/p0"});
    prefetch.Want({"Icons/p4", "Icons/p2"});
    EXPECT_EQ(prefetch.Step(), Pixels);
    const auto cached = Sprite::cachedPaths();  // p3 too, never decoded: its header was read
    EXPECT_EQ(std::count(cached.begin(), cached.end(), "Icons/p1"), 0);
    for (const char* kept : {"Icons/p0", "Icons/p2", "Icons/p4"}) EXPECT_EQ(std::count(cached.begin(), cached.end(), kept), 1);
    EXPECT_EQ(prefetch.heldCount(), 2u);

    // The big one shows all the same, decoded by its draw.
    Show({"", "Icons/big"});
    EXPECT_EQ(Shown(1), Colours[0]);
}

TEST_F(SpritePrefetchTest, APictureThatDoesNotDecodeIsLoggedOnceAndTheOthersAreFetched) {
    ExpectErrorLogged("torn.png is a damaged PNG, so it is drawn empty");
    Texture2D picture(static_cast<int>(Side), static_cast<int>(Side));
    auto png = picture.EncodeToPNG();
    png.resize(png.size() / 2);
    File::WriteAllBytes(dir / "Icons/torn.png", {png.begin(), png.end()});
    SpritePrefetch prefetch(StepBudget, 100 * Pixels);
    prefetch.Want({"Icons/torn", "Icons/p0", "Icons/none", "Icons/p1"});
    ExpectErrorLogged("no sprite at \"Icons/none\"");
    EXPECT_EQ(prefetch.Step(), 2 * Pixels);
    EXPECT_TRUE(Logged(LogType::Error, "torn.png is a damaged PNG"));
    EXPECT_EQ(prefetch.Step(), Pixels);
    EXPECT_TRUE(prefetch.done());
    EXPECT_TRUE(Decoded("Icons/p1"));

    Show({"Icons/torn", "Icons/p0"});
    EXPECT_EQ(Shown(0), Color::Black());
    EXPECT_EQ(Shown(1), Colours[0]);
    EXPECT_FALSE(Logged(LogType::Error, "damaged")) << "logged once";
}
}  // namespace
