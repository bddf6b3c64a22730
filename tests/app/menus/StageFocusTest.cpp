// While the menus are out, the stage's camera keeps the slot being dressed clear of them and of
// the colour box, at every aspect; the bodies themselves never move, and folding the menus in
// (or a picture of the stage) finds the camera where it stood.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "MenuFixture.h"
#include "data/Streategy.h"
#include "menus/dressup/StageFocus.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/RectTransform.h"
#include "screens/game/UIGame.h"

namespace {
// Lives in the unnamed namespace, so it cannot clash with a struct of the same name in another
// test's source.
struct Screenful {
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screenful. A failing case then prints its size as "1080x1920" and not as raw bytes.
void PrintTo(const Screenful& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class StageFocusTest : public MenuFixture {
protected:
    static Camera& StageCamera() { return *Camera::main(); }
    static StageFocus& Focus() { return *StageCamera().GetComponent<StageFocus>(); }

    // The arrow is a switch: a click on it while the menus are out folds them in again, so this
    // must be called with the menus folded. The 30 frames give the panels time to slide.
    static void Unfold() {
        Click(*UIArrow::Instance->gameObject());
        Frames(30);
    }

    // Puts on a free prop of the category other than the one worn, as a tap on its item does.
    static void WearAnother(const std::string& code) {
        Open(code);
        const auto offered = *Streategy::SelectPropArray(code);
        // Prizes the player owns are listed before the offered props, so offered[i] stands at
        // prizes + i. With 12 items and 10 offered, the first offered prop is at position 2.
        const int prizes = ItemCount() - static_cast<int>(offered.size());
        for (int i = static_cast<int>(offered.size()) - 1; i >= 0; --i) {
            Toggle& item = ItemToggle(prizes + i);
            // The worn item is passed over because a second tap on it would take it off, or do
            // nothing in a category that keeps one.
            if (offered[i]->UnlockType == EUnlockType::Free && !item.isOn()) {
                Tap(item);
                return;
            }
        }
        // FAIL returns from this helper alone; the calling test goes on after it.
        FAIL() << "no other free prop in " << code;
    }

    // Frames as the game runs them: each drawn, so the menus are laid out where they slid to.
    static void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // With the default of 60 this draws after frames 10, 20 and so on to 60.
            if (i % 10 == 9) Frame::Render();
        }
        // A last draw, so rectangles read afterwards match the final positions even when the count
        // is no multiple of ten.
        Frame::Render();
    }

    // The screen rectangle the slot's pictures cover; none when it shows nothing.
    static std::optional<ScreenRect> OnScreen(const GameObject& slot) {
        // Stays empty until a visible picture is found, so a bare slot cannot pass for a rectangle
        // of no size at the screen's corner.
        std::optional<ScreenRect> all;
        for (const SpriteRenderer* renderer : slot.GetComponentsInChildren<SpriteRenderer>()) {
            Vector2 min, max;
            // The corners are read only after WorldBounds has returned true; fully transparent
            // pictures do not count as shown.
            if (renderer->color.a == 0 || !renderer->WorldBounds(min, max)) continue;
            // Projected through the camera as it stands now, so the result holds only until the
            // camera moves: settle first, then measure.
            const Vector3 low = StageCamera().WorldToScreenPoint({min.x, min.y, 0});
            const Vector3 high = StageCamera().WorldToScreenPoint({max.x, max.y, 0});
            const ScreenRect rect{low.x, low.y, high.x - low.x, high.y - low.y};
            if (!all) {
                all = rect;
                continue;
            }
            // The union goes by edges, not sizes: x 100 width 50 joined with x 120 width 80 gives
            // left 100, right 200 and so width 100.
            const float left = std::min(all->x, rect.x), bottom = std::min(all->y, rect.y);
            const float right = std::max(all->x + all->width, rect.x + rect.width);
            const float top = std::max(all->y + all->height, rect.y + rect.height);
            all = ScreenRect{left, bottom, right - left, top - bottom};
        }
        return all;
    }

    // What covers the stage while the menus are out: the three levels, the fold arrow and any
    // colour box shown.
    static std::vector<ScreenRect> MenuRects() {
        std::vector<ScreenRect> rects;
        for (const char* path :
             {"ThirPanel", "SecPanel", "FirMenu", "ArrowBtn", "ThirContentDup/ColorBox", "ThirContentDup/EyeColorBox"})
            if (GameObject* part = Screen().Menus->Find(path); part && part->activeInHierarchy())
                rects.push_back(part->GetComponent<RectTransform>()->ScreenBounds());
        return rects;
    }

    // The share of the rectangle on the screen and under none of the others.
    static float ClearShare(const ScreenRect& rect, const std::vector<ScreenRect>& covers, int width, int height) {
        // Samples a grid of 64 by 64 points instead of subtracting areas, because covers may
        // overlap and a point under two of them must be lost once, not twice.
        constexpr int Steps = 64;
        int clear = 0;
        for (int i = 0; i < Steps; ++i)
            for (int j = 0; j < Steps; ++j) {
                // The half step puts points in the middle of their cells: a rectangle 128 wide is
                // sampled at 1, 3, 5 up to 127 from its left edge.
                const float x = rect.x + rect.width * (i + 0.5f) / Steps, y = rect.y + rect.height * (j + 0.5f) / Steps;
                // A point off the screen is not clear either, so a camera that pushes the slot out
                // of view fails as well.
                bool shown = x >= 0 && y >= 0 && x < static_cast<float>(width) && y < static_cast<float>(height);
                for (const ScreenRect& cover : covers)
                    shown = shown && !(x >= cover.x && x < cover.x + cover.width && y >= cover.y && y < cover.y + cover.height);
                clear += shown;
            }
        return static_cast<float>(clear) / (Steps * Steps);
    }
};

class SlotInViewTest : public StageFocusTest, public ::testing::WithParamInterface<std::tuple<Screenful, const char*>> {
protected:
    // Set in the constructor because GoogleTest calls SetUp after it, and the parameter is already
    // available here.
    SlotInViewTest() {
        width = std::get<0>(GetParam()).width;
        height = std::get<0>(GetParam()).height;
    }
};

TEST_P(SlotInViewTest, TheSlotBeingDressedStaysClearOfTheMenusAndTheColourBox) {
    const std::string code = std::get<1>(GetParam());
    // A copy, not a reference, so the values from before the menus opened are there to compare at
    // the end.
    const Transform before = Body().transform;
    Unfold();
    WearAnother(code);
    Settle();
    const GameObject* slot = Screen().MenuSlot(Body());
    ASSERT_NE(slot, nullptr);
    const auto shown = OnScreen(*slot);
    ASSERT_TRUE(shown.has_value()) << "the slot shows the prop just put on";
    // At least 3687 of the 4096 sample points must be clear, which leaves room for about a tenth
    // of the slot to be covered.
    EXPECT_GE(ClearShare(*shown, MenuRects(), width, height), 0.9f);
    EXPECT_EQ(Body().transform.localPosition, before.localPosition) << "the camera moves, never the body";
    EXPECT_EQ(Body().transform.localScale, before.localScale);
}

// These are 9:16, 9:20 and 3:4. Combined with the 23 categories below they give 69 tests; the
// background's category, 45, is not among them.
const Screenful Aspects[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}};
const char* const Categories[] = {"00", "01", "02", "03", "04", "05", "06", "10", "11", "12", "20", "21",
                                  "22", "23", "24", "25", "26", "30", "31", "32", "33", "34", "35"};

// Test names may hold only letters, digits and underscores and must differ, hence "1080x1920_00".
std::string Name(const ::testing::TestParamInfo<SlotInViewTest::ParamType>& info) {
    const Screenful& size = std::get<0>(info.param);
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryCategory, SlotInViewTest,
                         ::testing::Combine(::testing::ValuesIn(Aspects), ::testing::ValuesIn(Categories)), Name);

TEST_F(StageFocusTest, FoldingInBringsTheCameraBackAndAPictureFramesTheFoldedStage) {
    const Vector3 home = StageCamera().gameObject()->position();
    const float size = StageCamera().orthographicSize;
    Unfold();
    WearAnother("26");
    Settle();
    ASSERT_NE(StageCamera().gameObject()->position(), home) << "the shoes are framed above the menus";
    {
        // While this object lives the camera stands exactly at its folded view; the end of the
        // block destroys it and brings the menus' framing back.
        const StageFocus::HomeView picture{StageCamera()};
        EXPECT_EQ(StageCamera().gameObject()->position(), home);
        EXPECT_EQ(StageCamera().orthographicSize, size);
    }
    EXPECT_NE(StageCamera().gameObject()->position(), home) << "and back to the menus' framing after";

    Click(*UIArrow::Instance->gameObject());
    Settle();
    // A small tolerance here, unlike the exact comparison inside the block, since the camera has
    // travelled back over many frames.
    EXPECT_NEAR(StageCamera().gameObject()->position().x, home.x, 1e-3);
    EXPECT_NEAR(StageCamera().gameObject()->position().y, home.y, 1e-3);
    EXPECT_NEAR(StageCamera().orthographicSize, size, 1e-3);
}

TEST_F(StageFocusTest, AScreenshotFramesTheFoldedStage) {
    UIGame& game = *Screen().gameObject()->Find("GamePanel")->GetComponent<UIGame>();
    const PixelRect whole{0, 0, width, height};
    Unfold();
    WearAnother("26");
    Settle();
    const Vector3 framing = StageCamera().gameObject()->position();
    const auto unfolded = game.CaptureCamera(StageCamera(), whole);
    EXPECT_EQ(StageCamera().gameObject()->position(), framing) << "the menus' framing stays";
    Click(*UIArrow::Instance->gameObject());
    Settle();
    const auto folded = game.CaptureCamera(StageCamera(), whole);
    // Both pictures show the same outfit, one taken with the menus out and one with them folded,
    // so any difference comes from the framing. One pixel in 64 is compared.
    int differing = 0;
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8) differing += !(unfolded->GetPixel(x, y) == folded->GetPixel(x, y));
    EXPECT_EQ(differing, 0);
}

TEST_F(StageFocusTest, TheColourBoxStandsAwayFromTheSlot) {
    Unfold();
    struct Case {
        const char* code;
        bool onTop;
    };
    for (const Case c : {Case{"26", true}, Case{"10", false}}) {
        SCOPED_TRACE(c.code);
        Open(c.code);
        // A prop that opens the general box.
        const auto offered = *Streategy::SelectPropArray(c.code);
        const int prizes = ItemCount() - static_cast<int>(offered.size());
        int opened = -1;
        // Taps unworn free props in turn until one brings up the general box, since a prop without
        // colours does not open it.
        for (int i = 0; i < static_cast<int>(offered.size()) && opened < 0; ++i) {
            if (offered[i]->UnlockType != EUnlockType::Free || ItemToggle(prizes + i).isOn()) continue;
            Tap(ItemToggle(prizes + i));
            if (Third().ColorBoxes[0]->activeSelf()) opened = i;
        }
        ASSERT_GE(opened, 0) << "a prop with colours";
        Settle();
        EXPECT_EQ(Focus().BoxesOnTop(), c.onTop);
        const ScreenRect box = Third().ColorBoxes[0]->GetComponent<RectTransform>()->ScreenBounds();
        const ScreenRect slot = *OnScreen(*Screen().MenuSlot(Body()));
        // The box is the sole cover here, so this measures where the box was placed, whatever the
        // panels hide.
        EXPECT_GE(ClearShare(slot, {box}, width, height), 0.9f);
    }
}
}  // namespace
