// The built sprite sheets, read with the game's own atlas reader: each names every picture of
// its folders, keeps their pivots and world sizes, and shows their pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace {

namespace fs = std::filesystem;

struct SheetCase {
    const char* name;
    bool bundle;                       // read from the streaming-assets folder, not as a resource
    std::vector<std::string> folders;  // the resource folders whose pictures it holds
};

const SheetCase sheets[] = {
    {"Atlases/Icons", false, {"Tabs"}},
    {"Atlases/Props",
     false,
     {"Props/Decorations/Animal", "Props/Decorations/Goods", "Props/Decorations/Food", "Props/Decorations/Box",
      "Props/Decorations/Letter"}},
    {"Atlases/Bac", false, {"Icons/Decorations/Background"}},
    {"StreamingAssets/Icons", true, {"Icons"}},
    {"StreamingAssets/Props", true, {"Props"}},
};

// Sprite name -> the resource path of its picture; of pictures sharing a name, the sheet keeps
// the first in path order.
std::map<std::string, std::string> SourcesOf(const SheetCase& sheet) {
    std::vector<std::string> paths;
    for (const auto& folder : sheet.folders)
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(Resources::Root()) / folder))
            if (entry.path().extension() == ".png")
                paths.push_back(fs::relative(entry.path(), Resources::Root()).replace_extension().string());
    std::sort(paths.begin(), paths.end());
    std::map<std::string, std::string> sources;
    for (const auto& path : paths) sources.emplace(fs::path(path).filename().string(), path);
    return sources;
}

std::shared_ptr<SpriteAtlas> Read(const SheetCase& sheet) {
    if (!sheet.bundle) return SpriteAtlas::Load(sheet.name);
    return SpriteAtlas::ReadFile(Application::streamingAssetsPath() + "/" + fs::path(sheet.name).filename().string());
}

// The source's colour over the area one sheet pixel covers: the sheet holds a downscaled
// picture as area averages weighted by alpha.
Color AreaAverage(const Texture2D& source, double x0, double y0, double x1, double y1) {
    double r = 0, g = 0, b = 0, a = 0, area = 0;
    for (int y = static_cast<int>(y0); y < std::min<int>(source.height(), static_cast<int>(std::ceil(y1))); ++y)
        for (int x = static_cast<int>(x0); x < std::min<int>(source.width(), static_cast<int>(std::ceil(x1))); ++x) {
            const double w =
                (std::min<double>(y + 1, y1) - std::max<double>(y, y0)) * (std::min<double>(x + 1, x1) - std::max<double>(x, x0));
            const Color p = source.GetPixel(x, y);
            const double pa = p.a / 255.0 * w;
            r += p.r * pa;
            g += p.g * pa;
            b += p.b * pa;
            a += pa;
            area += w;
        }
    if (a <= 0) return Color::Clear();
    const auto channel = [](double v) { return static_cast<std::uint8_t>(std::lround(v)); };
    return {channel(r / a), channel(g / a), channel(b / a), channel(std::min(255.0, a / area * 255.0))};
}

// Compares a grid of points of the sprite with its source; returns how many were not clear.
int ExpectPixelsMatch(const Sprite& packed, const Sprite& source) {
    const Texture2D& sheet = *packed.texture;
    const Texture2D& picture = *source.texture;
    const double sx = static_cast<double>(source.rect.width) / packed.rect.width;
    const double sy = static_cast<double>(source.rect.height) / packed.rect.height;
    const bool scaled = packed.rect.width != source.rect.width || packed.rect.height != source.rect.height;
    int seen = 0;
    // A grid fine enough to meet thin pictures (a wand) that share their category's icon scale.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            const int x = static_cast<int>((i + 0.5) / 10 * packed.rect.width);
            const int y = static_cast<int>((j + 0.5) / 10 * packed.rect.height);
            const Color got = sheet.GetPixel(packed.rect.x + x, packed.rect.y + y);
            const Color want = scaled ? AreaAverage(picture, x * sx, y * sy, (x + 1) * sx, (y + 1) * sy) : picture.GetPixel(x, y);
            if (want.a > 0) ++seen;
            const int tolerance = scaled ? 2 : 0;
            const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
            EXPECT_TRUE(near(got.a, want.a) &&
                        (want.a == 0 || (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))))
                << packed.name << " at " << x << "," << y << ": sheet " << got.ToHtml() << ", source " << want.ToHtml();
        }
    return seen;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class SpriteSheet : public testing::TestWithParam<SheetCase> {
protected:
    static void SetUpTestSuite() {
        Debug::SetEcho(false);
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    }
    void TearDown() override { Sprite::ReleaseAll(); }
};

TEST_P(SpriteSheet, NamesEveryPictureOfItsFoldersAndNothingElse) {
    const auto atlas = Read(GetParam());
    ASSERT_TRUE(atlas);
    const auto sources = SourcesOf(GetParam());
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(atlas->spriteCount(), sources.size());
    for (const auto& [name, path] : sources) EXPECT_TRUE(atlas->GetSprite(name)) << "no " << name << " for " << path;
}

TEST_P(SpriteSheet, KeepsPivotsAndWorldSizesOnOneSheetWithinBounds) {
    const auto atlas = Read(GetParam());
    ASSERT_TRUE(atlas);
    std::vector<std::shared_ptr<Sprite>> packed;
    for (const auto& [name, path] : SourcesOf(GetParam())) {
        const auto sprite = atlas->GetSprite(name);
        const auto source = Sprite::Load(path);
        ASSERT_TRUE(sprite && source) << path;
        EXPECT_NEAR(sprite->pivot.x, source->pivot.x, 1e-3) << name;
        EXPECT_NEAR(sprite->pivot.y, source->pivot.y, 1e-3) << name;
        // Rounding a downscaled side to whole pixels moves it by at most one sheet pixel.
        EXPECT_NEAR(sprite->bounds().x, source->bounds().x, 1 / sprite->pixelsPerUnit) << name;
        EXPECT_NEAR(sprite->bounds().y, source->bounds().y, 1 / sprite->pixelsPerUnit) << name;
        if (!packed.empty()) {
            EXPECT_EQ(sprite->texture, packed.front()->texture) << name;
        }
        packed.push_back(sprite);
        Sprite::Release(path);
    }
    ASSERT_FALSE(packed.empty());
    EXPECT_LE(packed.front()->texture->width(), 4096);
    EXPECT_LE(packed.front()->texture->height(), 4096);
    for (std::size_t i = 0; i < packed.size(); ++i)
        for (std::size_t j = i + 1; j < packed.size(); ++j)
            EXPECT_FALSE(Overlap(packed[i]->rect, packed[j]->rect)) << packed[i]->name << " overlaps " << packed[j]->name;
}

TEST_P(SpriteSheet, SampledSpritesShowTheirSourcePixels) {
    const auto atlas = Read(GetParam());
    ASSERT_TRUE(atlas);
    const auto sources = SourcesOf(GetParam());
    ASSERT_FALSE(sources.empty());
    // The first, the middle and the last by name: three different places on the sheet.
    for (const auto at : {std::size_t{0}, sources.size() / 2, sources.size() - 1}) {
        const auto& [name, path] = *std::next(sources.begin(), static_cast<long>(at));
        const auto sprite = atlas->GetSprite(name);
        const auto source = Sprite::Load(path);
        ASSERT_TRUE(sprite && source) << path;
        EXPECT_GT(ExpectPixelsMatch(*sprite, *source), 0) << name << ": no sampled point of the source is visible";
    }
}

INSTANTIATE_TEST_SUITE_P(Built, SpriteSheet, testing::ValuesIn(sheets), [](const testing::TestParamInfo<SheetCase>& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
});

}  // namespace
