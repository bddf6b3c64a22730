// User-interface drawing: canvas scaling, image kinds, texts and layout groups.
#include <SDL_ttf.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Frame.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/EngineTest.h"

namespace {
constexpr Color Red{255, 0, 0, 255}, Blue{0, 0, 255, 255}, Black = Color::Black();

class UiTest : public EngineTest {
protected:
    // A half-size phone screen: one reference unit is half a pixel.
    static constexpr int ScreenW = 540, ScreenH = 960;
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::OpenHeadless(ScreenW, ScreenH);
    }
    // Screen pixel of a canvas point given in reference units from the screen's centre.
    static Color At(float refX, float refY) {
        return Pixel(static_cast<int>(ScreenW / 2 + refX * 0.5f), static_cast<int>(ScreenH / 2 + refY * 0.5f));
    }

    // 40 x 40 pixels, left half red, right half blue.
    static std::shared_ptr<Sprite> HalvesSprite() {
        auto sprite = SolidSprite(Red, 40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 20; x < 40; ++x) sprite->texture->SetPixel(x, y, Blue);
        return sprite;
    }
};

TEST_F(UiTest, CanvasScalesReferenceUnitsToTheScreenAtAnyAspect) {
    struct Case {
        int width, height;
        float match;
        float expectedScale;
    };
    const Case cases[] = {{1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {216, 192, 0, 0.2f}, {216, 192, 1, 0.1f}};
    for (const Case& c : cases) {
        World::Instance().Clear();
        Graphics::OpenHeadless(c.width, c.height);
        Canvas* canvas = MakeCanvas();
        canvas->matchWidthOrHeight = c.match;
        // A 100-unit square pinned to the top right corner.
        Image* corner = MakeImage("Corner", canvas->gameObject(), {0, 0}, {100, 100}, Red);
        corner->rectTransform()->anchorMin = corner->rectTransform()->anchorMax = corner->rectTransform()->pivot = {1, 1};
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.expectedScale) << c.width << "x" << c.height;
        const int side = static_cast<int>(100 * c.expectedScale);
        EXPECT_EQ(Pixel(c.width - 1, c.height - 1), Red) << c.width << "x" << c.height;
        EXPECT_EQ(Pixel(c.width - side + 1, c.height - side + 1), Red) << c.width << "x" << c.height;
        EXPECT_EQ(Pixel(c.width - side - 2, c.height - 1), Black) << c.width << "x" << c.height;
        EXPECT_EQ(Pixel(c.width - 1, c.height - side - 2), Black) << c.width << "x" << c.height;
    }
}

// A button's stretched label reports the rectangle it is drawn in, before any frame is drawn
// and after its button moved.
TEST_F(UiTest, StretchedChildDescribesTheRectItIsDrawnIn) {
    Canvas* canvas = MakeCanvas();
    RectTransform* button = MakeRect("Button", canvas->gameObject(), {100, -200}, {300, 120});
    RectTransform* label = MakeRect("Label", button->gameObject(), {}, {});
    label->Stretch();
    for (Vector2 at : {Vector2{100, -200}, Vector2{-50, 0}}) {
        button->anchoredPosition = at;
        nlohmann::json described;
        label->Describe(described);
        // Half a pixel a reference unit, from the screen's centre.
        const float left = ScreenW / 2 + (at.x - 150) * 0.5f, bottom = ScreenH / 2 + (at.y - 60) * 0.5f;
        EXPECT_EQ(described["size"], nlohmann::json({300, 120}));
        EXPECT_EQ(described["screenRect"], nlohmann::json({left, bottom, 150, 60})) << described.dump();
    }
}

// A covering image keeps the sprite's shape on a rectangle of any other shape, cropping evenly.
TEST_F(UiTest, CoverKeepsTheSpritesShapeAndCrops) {
    constexpr Color Green{0, 255, 0, 255};
    // 40 x 40 pixels: a green frame 10 pixels wide around red.
    auto framed = SolidSprite(Green, 40, 40);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) framed->texture->SetPixel(x, y, Red);
    struct Case {
        Vector2 size;
        Image::Type type;
        bool cover;
        Color nearSide, nearTop;
    };
    const Case cases[] = {
        {{100, 200}, Image::Type::Simple, false, Green, Green},  // stretched: the frame all round
        {{100, 200}, Image::Type::Simple, true, Red, Green},     // tall: the sides are cropped
        {{200, 100}, Image::Type::Simple, true, Green, Red},     // wide: top and bottom are cropped
        {{100, 200}, Image::Type::Filled, true, Red, Green},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        Image* image = MakeImage("Picture", canvas->gameObject(), {0, 0}, c.size);
        image->sprite = framed;
        image->type = c.type;
        image->cover = c.cover;
        EXPECT_EQ(At(-c.size.x * 0.45f, 0), c.nearSide) << c.size.x << "x" << c.size.y << " cover " << c.cover;
        EXPECT_EQ(At(0, c.size.y * 0.45f), c.nearTop) << c.size.x << "x" << c.size.y << " cover " << c.cover;
        EXPECT_EQ(At(0, 0), Red);
        GameObject::Destroy(image->gameObject());
        Frames(1);
    }
}

TEST_F(UiTest, SimpleTiledAndFilledImagesDrawDifferentParts) {
    Canvas* canvas = MakeCanvas();
    // 160 x 80 units from x = -80 to 80; the sprite is 40 units wide at its own size.
    Image* image = MakeImage("Picture", canvas->gameObject(), {0, 0}, {160, 80});
    image->sprite = HalvesSprite();
    struct Case {
        const char* what;
        Image::Type type;
        float fill;
        int origin;
        Color at[4];  // at x = -70, -50, 10, 50
    };
    const Case cases[] = {
        {"simple stretches the whole sprite", Image::Type::Simple, 1, 0, {Red, Red, Blue, Blue}},
        {"tiled repeats it at its own size", Image::Type::Tiled, 1, 0, {Red, Blue, Red, Red}},
        {"filled half from the left", Image::Type::Filled, 0.5f, 0, {Red, Red, Black, Black}},
        {"filled a quarter from the right", Image::Type::Filled, 0.25f, 1, {Black, Black, Black, Blue}},
        {"filled none", Image::Type::Filled, 0, 0, {Black, Black, Black, Black}},
    };
    const float xs[4] = {-70, -50, 10, 50};
    for (const Case& c : cases) {
        image->type = c.type;
        image->fillAmount = c.fill;
        image->fillOrigin = c.origin;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(At(xs[i], 0), c.at[i]) << c.what << " at x " << xs[i];
    }
}

TEST_F(UiTest, NativeSizeIsTheSpritesPixelSize) {
    Image* image = MakeImage("Picture", MakeCanvas()->gameObject(), {0, 0}, {10, 10});
    image->sprite = SolidSprite(Red, 64, 32);
    image->SetNativeSize();
    Canvas::LayoutAll();
    EXPECT_EQ(image->rectTransform()->size(), (Vector2{64, 32}));
}

TEST_F(UiTest, UntexturedImagesShowTheirColourAndChildrenDrawOverParents) {
    Canvas* canvas = MakeCanvas();
    Image* back = MakeImage("Back", canvas->gameObject(), {0, 0}, {200, 200}, Blue);
    MakeImage("Front", back->gameObject(), {50, 0}, {100, 200}, Red);
    EXPECT_EQ(At(-50, 0), Blue);
    EXPECT_EQ(At(50, 0), Red);
    back->transform().localScale = {0.5f, 0.5f, 1};  // scaling a parent scales its children about its pivot
    EXPECT_EQ(At(-60, 0), Black);
    EXPECT_EQ(At(-20, 0), Blue);
    EXPECT_EQ(At(20, 0), Red);
}

TEST_F(UiTest, TextsDrawLatinAndCjkGlyphs) {
    for (const char32_t glyph : {U'A', U'あ', U'漢', U'한'})
        EXPECT_TRUE(TTF_GlyphIsProvided32(Font::AtSize(20), glyph)) << static_cast<unsigned>(glyph);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->gameObject(), {0, 0}, {600, 120});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 60;
    text->alignment = TextAnchor::MiddleCenter;
    const auto litPixels = [&] {
        Frame::Render();
        const auto shot = Graphics::CaptureScreen();
        int lit = 0;
        for (int y = ScreenH / 2 - 30; y < ScreenH / 2 + 30; ++y)
            for (int x = ScreenW / 2 - 150; x < ScreenW / 2 + 150; ++x) lit += shot->GetPixel(x, y).r > 128;
        return lit;
    };
    EXPECT_EQ(litPixels(), 0);
    for (const char* words : {"Hello", "日本語 한국어 中文"}) {
        text->text = words;
        EXPECT_GT(litPixels(), 100) << words;
    }
    // The renderer holds the only copy of a text's pixels: a new renderer gets them made again.
    Graphics::Close();
    Graphics::OpenHeadless(ScreenW, ScreenH);
    EXPECT_GT(litPixels(), 100);
    text->color = {255, 0, 0, 0};  // transparent
    EXPECT_EQ(litPixels(), 0);
}

// A fitted text keeps inside its rectangle: it shrinks onto one line down to its smallest size,
// then wraps, shrinking on until its lines fit the height. A text that fits keeps its size.
TEST_F(UiTest, FittedTextsShrinkThenWrapInsideTheirRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Label", canvas->gameObject(), {0, 0}, {400, 120});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 60;
    text->color = Red;
    text->alignment = TextAnchor::MiddleCenter;
    // The lit box in screen pixels (a reference unit is half a pixel).
    const auto drawn = [&](const char* words, int minFontSize) {
        text->text = words;
        text->minFontSize = minFontSize;
        Frame::Render();
        const auto shot = Graphics::CaptureScreen();
        int left = ScreenW, right = -1, top = ScreenH, bottom = -1;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x)
                if (shot->GetPixel(x, y).r > 128)
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        return Vector2{static_cast<float>(right - left + 1), static_cast<float>(bottom - top + 1)};
    };
    const auto width = [](const char* words, int pixels) {
        int w = 0, h = 0;
        TTF_SizeUTF8(Font::AtSize(pixels), words, &w, &h);
        return w;
    };
    const Vector2 rect{200, 60};
    const char *fits = "Short", *shrinks = "A little longer one", *wraps = "A title far too long to fit on one line at all";
    ASSERT_LE(width(fits, 30), rect.x);
    ASSERT_GT(width(shrinks, 30), rect.x);
    ASSERT_LE(width(shrinks, 20), rect.x) << "it fits at the smallest size";
    ASSERT_GT(width(wraps, 20), rect.x);

    EXPECT_EQ(drawn(fits, 40), drawn(fits, 0)) << "a text that fits keeps its size";
    const Vector2 shrunk = drawn(shrinks, 40), whole = drawn(shrinks, 0);
    EXPECT_LE(shrunk.x, rect.x + 1);
    EXPECT_GT(shrunk.x, rect.x * 0.85f) << "as large as fits";
    EXPECT_LT(shrunk.y, whole.y) << "smaller, on one line";
    const Vector2 wrapped = drawn(wraps, 40);
    EXPECT_LE(wrapped.x, rect.x + 1);
    EXPECT_LE(wrapped.y, rect.y + 1);
    EXPECT_GT(wrapped.y, shrunk.y * 1.5f) << "on more lines";
    const Vector2 cjk = drawn("このアイテムを解放しますか？", 40);
    EXPECT_LE(cjk.x, rect.x + 1);
    EXPECT_LE(cjk.y, rect.y + 1);
    EXPECT_GT(drawn(wraps, 0).y, rect.y + 1) << "not fitted, it runs over its rect's height";
}

TEST_F(UiTest, LayoutGroupsPlaceChildrenWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    // Each group is 300 x 300 units centred on the screen; its top left is (-150, 150).
    const auto build = [&](const char* name) {
        RectTransform* group = MakeRect(name, canvas->gameObject(), {0, 0}, {300, 300});
        for (int i = 0; i < 4; ++i) MakeRect("Item", group->gameObject(), {999, 999}, {50, 40});
        return group;
    };
    const auto centerOf = [](RectTransform* group, int child) {
        Canvas::LayoutAll();
        const Vector2 c = group->gameObject()->GetChild(child)->GetComponent<RectTransform>()->ScreenCenter();
        return Vector2{(c.x - ScreenW / 2) * 2, (c.y - ScreenH / 2) * 2};  // back in reference units
    };

    RectTransform* row = build("Row");
    auto* horizontal = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    horizontal->padding = {10, 0, 20, 0};
    horizontal->spacing = 5;
    EXPECT_EQ(centerOf(row, 0), (Vector2{-115, 110}));
    EXPECT_EQ(centerOf(row, 2), (Vector2{-5, 110}));
    row->gameObject()->GetChild(1)->SetActive(false);  // hidden children take no place
    EXPECT_EQ(centerOf(row, 2), (Vector2{-60, 110}));
    row->gameObject()->SetActive(false);

    RectTransform* column = build("Column");
    auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->padding = {10, 0, 20, 0};
    vertical->spacing = 5;
    EXPECT_EQ(centerOf(column, 1), (Vector2{-115, 65}));
    // A fitter grows the column to hold its items: 20 + 4 x 40 + 3 x 5.
    column->gameObject()->AddComponent<ContentSizeFitter>();
    Canvas::LayoutAll();
    EXPECT_EQ(column->size(), (Vector2{300, 195}));
    column->gameObject()->SetActive(false);

    RectTransform* grid = build("Grid");
    auto* cells = grid->gameObject()->AddComponent<GridLayoutGroup>();
    cells->cellSize = {60, 60};
    cells->spacing = {10, 20};
    cells->constraintCount = 3;
    EXPECT_EQ(centerOf(grid, 2), (Vector2{-150 + 140 + 30, 120}));
    EXPECT_EQ(centerOf(grid, 3), (Vector2{-120, 150 - 80 - 30}));
    EXPECT_EQ(grid->gameObject()->GetChild(3)->GetComponent<RectTransform>()->size(), (Vector2{60, 60}));
}
}
