// The shape rule the catalogue's depth is measured by: a resize, a mirror or a recolour is the
// same shape, another drawing is not, and a composition's layers stand where their pivots put them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/Sprite.h"

#include "ShapeMask.h"

namespace {

// A picture of `width` x `height` whose pixels `inside` (taking 0..1 coordinates) paints in `colour`.
std::shared_ptr<Sprite> Picture(int width, int height, const std::function<bool(double, double)>& inside,
                                Color colour = {200, 80, 120, 255}, Vector2 pivot = {0.5f, 0.5f}) {
    auto texture = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, inside((x + 0.5) / width, (y + 0.5) / height) ? colour : Color::Clear());
    return Sprite::Create(texture, {0, 0, width, height}, pivot);
}

// A right triangle leaning left, in a margin that the trim removes.
bool Wedge(double x, double y) { return x > 0.1 && y > 0.1 && y < 0.9 && x - 0.1 < (y - 0.1) * 0.6; }
bool Disc(double x, double y) { return (x - 0.5) * (x - 0.5) + (y - 0.5) * (y - 0.5) < 0.16; }

ShapeMask MaskOf(std::shared_ptr<Sprite> picture) { return ShapeMask::Of({std::move(picture)}); }

TEST(ShapeMask, AResizeMirrorOrRecolourIsTheSameShapeAndAnotherDrawingIsNot) {
    const ShapeMask wedge = MaskOf(Picture(200, 240, Wedge));
    EXPECT_GE(wedge.Overlap(MaskOf(Picture(70, 84, Wedge, {20, 20, 90, 255}))), ShapeMask::SameShape);
    EXPECT_GE(wedge.Overlap(MaskOf(Picture(200, 240, [](double x, double y) { return Wedge(1 - x, y); }))), ShapeMask::SameShape);
    EXPECT_LT(wedge.Overlap(MaskOf(Picture(200, 240, Disc))), 0.7);
    // A wedge stretched to twice its width is drawn anew.
    EXPECT_LT(wedge.Overlap(MaskOf(Picture(400, 240, Wedge))), ShapeMask::SameShape);
}

TEST(ShapeMask, LayersStandWhereTheirPivotsPutThem) {
    // An L: a block on the left above a full-width bar, the canvas centre between them.
    const auto block = Picture(100, 50, [](double x, double) { return x < 0.5; }, {255, 255, 255, 255}, {0.5f, 0});
    const auto bar = Picture(100, 50, [](double, double) { return true; }, {255, 255, 255, 255}, {0.5f, 1});
    const ShapeMask layered = ShapeMask::Of({block, bar});
    EXPECT_GE(layered.Overlap(MaskOf(Picture(100, 100, [](double x, double y) { return y >= 0.5 || x < 0.5; }))), 0.97);
    // Both at one place they would make the bar alone.
    EXPECT_LT(layered.Overlap(MaskOf(Picture(100, 50, [](double, double) { return true; }))), ShapeMask::SameShape);
}

TEST(ShapeMask, AnOpaqueSceneIsItsDarkHalfSoARecolourKeepsItsLayout) {
    const auto scene = [](Color sky, Color ground) {
        auto texture = std::make_shared<Texture2D>(54, 96);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 54; ++x) texture->SetPixel(x, y, y > 60 + x / 4 ? ground : sky);
        return Sprite::Create(texture, {0, 0, 54, 96}, {0.5f, 0.5f});
    };
    const ShapeMask meadow = MaskOf(scene({200, 230, 255, 255}, {80, 160, 90, 255}));
    EXPECT_GE(meadow.Overlap(MaskOf(scene({255, 240, 200, 255}, {160, 120, 40, 255}))), ShapeMask::SameShape);
    EXPECT_LT(meadow.Overlap(MaskOf(Picture(54, 96, Disc, {40, 40, 40, 255}))), ShapeMask::SameShape);
}

TEST(ShapeCount, CountsEachShapeOnceAndNamesWhatCountedAsAnother) {
    const ShapeCount count = ShapeCount::Of({{"wedge", MaskOf(Picture(200, 240, Wedge))},
                                             {"disc", MaskOf(Picture(120, 120, Disc))},
                                             {"small_wedge", MaskOf(Picture(50, 60, Wedge))}});
    EXPECT_EQ(count.shapes, (std::vector<std::string>{"wedge", "disc"}));
    ASSERT_EQ(count.merges.size(), 1u);
    EXPECT_EQ(count.merges[0].name, "small_wedge");
    EXPECT_EQ(count.merges[0].sameAs, "wedge");
    EXPECT_NE(count.MergesText().find("small_wedge = wedge ("), std::string::npos) << count.MergesText();
}

}  // namespace
