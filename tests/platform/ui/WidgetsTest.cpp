// The layout kit, checked where it counts: in the pixels it draws and the presses it takes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "support/DrawnText.h"
#include "support/EngineTest.h"

namespace {
using namespace Widgets;

constexpr Color Red{255, 0, 0, 255}, Green{0, 255, 0, 255};

// The reference screen itself, so a canvas unit is a pixel.
class WidgetsTest : public EngineTest {
protected:
    static constexpr int ScreenW = 1080, ScreenH = 1920;
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::OpenHeadless(ScreenW, ScreenH);
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
        canvas = MakeCanvas()->gameObject();
    }

    // The box (y up) of the pixels drawn in exactly `color`; empty when there are none.
    static ScreenRect DrawnIn(Color color) {
        Frame::Render();
        const auto shot = Graphics::CaptureScreen();
        int left = ScreenW, right = -1, top = ScreenH, bottom = -1;
        for (int y = 0; y < ScreenH; ++y)
            for (int x = 0; x < ScreenW; ++x) {
                const Color c = shot->GetPixel(x, y);
                if (c.r != color.r || c.g != color.g || c.b != color.b) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        if (right < 0) return {};
        return {static_cast<float>(left), static_cast<float>(ScreenH - 1 - bottom), static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1)};
    }

    GameObject* canvas = nullptr;
};

void ExpectBox(const ScreenRect& drawn, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(drawn.x, expected.x);
    EXPECT_FLOAT_EQ(drawn.y, expected.y);
    EXPECT_FLOAT_EQ(drawn.width, expected.width);
    EXPECT_FLOAT_EQ(drawn.height, expected.height);
}

// Each vector in its place: a rectangle stands with its pivot `position` from its anchor.
TEST_F(WidgetsTest, RectsStandByTheirPivotAtTheirPositionFromTheirAnchor) {
    const struct {
        const char* name;
        Vector2 position, size, anchor, pivot;
        ScreenRect drawn;  // from the bottom left
    } cases[] = {
        {"centred", {100, -200}, {300, 120}, Centre, Centre, {490, 700, 300, 120}},
        {"from the top left corner", {130, -130}, {170, 170}, {0, 1}, Centre, {45, 1705, 170, 170}},
        {"standing on the bottom edge", {0, 30}, {200, 100}, {0.5f, 0}, {0.5f, 0}, {440, 30, 200, 100}},
        {"hanging from the top right corner", {-20, -40}, {100, 50}, {1, 1}, {1, 1}, {960, 1830, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* rect = Rect("Box", canvas, c.position, c.size, c.anchor, c.pivot);
        Paint(rect, nullptr, Red);
        ExpectBox(DrawnIn(Red), c.drawn);
        GameObject::Destroy(rect);
        Frames(1);
    }
}

// Placing an element again moves its one rectangle; a stretched one keeps its inset on every side.
TEST_F(WidgetsTest, PlaceReusesTheRectangleAndStretchKeepsItsInset) {
    GameObject* box = Stretched("Box", canvas);
    Paint(box, nullptr, Red);
    ExpectBox(DrawnIn(Red), {0, 0, 1080, 1920});
    Place(box, {0, 40}, {200, 100}, {0.5f, 0}, {0.5f, 0});
    EXPECT_EQ(box->GetComponents<RectTransform>().size(), 1u);
    ExpectBox(DrawnIn(Red), {440, 40, 200, 100});
    GameObject* inner = GameObject::Create("Inner", box);
    Stretch(inner, 10);
    Paint(inner, nullptr, Green);
    ExpectBox(DrawnIn(Green), {450, 50, 180, 80});
}

// A panel's outline stays six units wide around its fill at any size.
TEST_F(WidgetsTest, OutlinedPanelsFrameTheirFill) {
    for (Vector2 size : {Vector2{300, 200}, Vector2{900, 120}}) {
        SCOPED_TRACE(size.x);
        GameObject* panel = Rect("Panel", canvas, {}, size);
        OutlinedPanel(panel, Green);
        const float left = (ScreenW - size.x) / 2, bottom = (ScreenH - size.y) / 2;
        ExpectBox(DrawnIn(Palette::Plum), {left, bottom, size.x, size.y});
        ExpectBox(DrawnIn(Green), {left + 6, bottom + 6, size.x - 12, size.y - 12});
        GameObject::Destroy(panel);
        Frames(1);
    }
}

// A picture comes at its sprite's size; fitted into a box it keeps the sprite's shape, centred.
TEST_F(WidgetsTest, PicturesTakeTheirSpritesSizeOrKeepItsShapeInABox) {
    const auto coin = Sprite::Load("UI/Economy/Coin");
    ASSERT_TRUE(coin);
    Image* own = Picture("Coin", canvas, "UI/Economy/Coin", {0, 300}, {0.5f, 0});
    EXPECT_EQ(own->sprite, coin);
    EXPECT_EQ(own->rectTransform()->sizeDelta,
              (Vector2{static_cast<float>(coin->rect.width), static_cast<float>(coin->rect.height)}));
    GameObject::Destroy(own->gameObject());

    const struct {
        const char* name;
        int spriteW, spriteH;
        Vector2 box;
        ScreenRect drawn;
    } cases[] = {
        {"wide in a square", 80, 40, {200, 200}, {440, 910, 200, 100}},
        {"tall in a square", 40, 80, {200, 200}, {490, 860, 100, 200}},
        {"square in a wide box", 50, 50, {300, 100}, {490, 910, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image* picture = MakeImage("Picture", canvas, {}, {10, 10});
        picture->sprite = SolidSprite(Red, c.spriteW, c.spriteH);
        FitInto(picture, c.box);
        ExpectBox(DrawnIn(Red), c.drawn);
        GameObject::Destroy(picture->gameObject());
        Frames(1);
    }
}

TEST_F(WidgetsTest, AMissingPictureIsAPlainSquareAndSaysSo) {
    Image* missing = Picture("Missing", canvas, "UI/NoSuchPicture", {});
    ExpectErrorLogged("UI/NoSuchPicture");
    EXPECT_EQ(missing->sprite, nullptr);
    ExpectBox(DrawnIn(Color::White()), {490, 910, 100, 100});
}

// A label draws its text in its colour, centred in its rectangle and inside it; fitted, a long
// text still keeps inside.
TEST_F(WidgetsTest, LabelsDrawTheirTextCentredInsideTheirRectangle) {
    const struct {
        const char* name;
        const char* words;
        Vector2 position, size, anchor;
        bool fitted;
    } cases[] = {
        {"centred", "Lumidoll", {0, -470}, {1000, 160}, Centre, false},
        {"in a corner", "12", {130, -130}, {170, 170}, {0, 1}, false},
        {"fitted", "A caption far too long to stand on one line of this label", {0, 200}, {400, 100}, Centre, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = Label("Label", canvas, c.position, c.size, 60, Palette::Rose, c.anchor);
        if (c.fitted) Fitted(label);
        label->text = c.words;
        Canvas::LayoutAll();
        const ScreenRect box = label->rectTransform()->ScreenBounds();
        const ScreenRect drawn = DrawnBy(*label);
        ASSERT_GT(drawn.width, 0);
        EXPECT_TRUE(Inside(drawn, box)) << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height;
        EXPECT_NEAR(drawn.x + drawn.width / 2, box.x + box.width / 2, 6) << "centred across";
        EXPECT_NEAR(drawn.y + drawn.height / 2, box.y + box.height / 2, box.height / 4) << "centred up and down";
        EXPECT_GT(DrawnIn(Palette::Rose).width, 0) << "in its own colour";
        GameObject::Destroy(label->gameObject());
        Frames(1);
    }
}

// Pictures and labels lie over a button without taking its presses; a veil takes every press
// behind the popup it is under.
TEST_F(WidgetsTest, OnlyButtonsAndVeilsTakePresses) {
    Image* veil = Veil(GameObject::Create("Popup", canvas));
    Button* button = MakeButton(Picture("Button", veil->gameObject(), "UI/Economy/ConfirmBtn", {}));
    Picture("Sparkle", button->gameObject(), "UI/Economy/Coin", {});
    Label("Text", button->gameObject(), {}, {300, 100}, 52)->text = "OK";
    Canvas::LayoutAll();
    const std::vector<Graphic*> atTheButton = Canvas::RaycastAll({540, 960}, false);
    EXPECT_EQ(atTheButton, (std::vector<Graphic*>{button->targetGraphic.Get(), veil}));
    const std::vector<Graphic*> aside = Canvas::RaycastAll({40, 40}, false);
    EXPECT_EQ(aside, std::vector<Graphic*>{veil});
    EXPECT_EQ(veil->color, Palette::Shade);
}

}  // namespace
