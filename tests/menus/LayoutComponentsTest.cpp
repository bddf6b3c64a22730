/*
 * Exercises small menu components in a bare world: a scroll view that snaps to its children, an
 * arrow that swaps sprites, a panel that pops in and out, and a rotator. MakeView builds a scroll
 * view for a direction and layout, and DragTo plays a whole drag on it. Expected positions are
 * worked out by hand from the sizes given there, and the animated checks count frames at 60 per
 * second.
 */
#include <gtest/gtest.h>

#include "menus/Rotator.h"
#include "menus/ScalablePanel.h"
#include "menus/ScrollRectCenter.h"
#include "menus/dressup/UIArrow.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/WorldTest.h"

namespace {
class LayoutComponentsTest : public WorldTest {
protected:
    enum class Layout { None, Row, Column, Grid };

    // A 600 x 400 scroll view whose content holds children of the given widths (heights alike),
    // the snapping component added once the children are there.
    static ScrollRectCenter* MakeView(ScrollDir dir, Layout layout, const std::vector<float>& sizes, bool withScroll = true) {
        GameObject* view = GameObject::Create("View");
        view->AddComponent<RectTransform>()->sizeDelta = {600, 400};
        GameObject* content = GameObject::Create("Content", view);
        auto* contentRect = content->AddComponent<RectTransform>();
        switch (layout) {
            case Layout::Row: content->AddComponent<HorizontalLayoutGroup>()->spacing = 10; break;
            case Layout::Column: content->AddComponent<VerticalLayoutGroup>()->spacing = 10; break;
            case Layout::Grid: {
                auto* grid = content->AddComponent<GridLayoutGroup>();
                grid->cellSize = {100, 80};
                grid->spacing = {20, 6};
                break;
            }
            case Layout::None: break;
        }
        for (float size : sizes) GameObject::Create("Child", content)->AddComponent<RectTransform>()->sizeDelta = {size, size};
        if (withScroll) view->AddComponent<ScrollRect>()->content = contentRect;
        // Activating the view only after Dir is set lets the snapping component start with the
        // right direction and with its children, layout and ScrollRect in place.
        view->SetActive(false);
        auto* center = view->AddComponent<ScrollRectCenter>();
        center->Dir = dir;
        view->SetActive(true);
        return center;
    }

    // Moves the content only along the scroll axis, between the begin and end events. The target
    // child is chosen in OnEndDrag, so callers can read it without running a frame.
    static void DragTo(ScrollRectCenter& center, float position) {
        PointerEventData event;
        center.OnBeginDrag(event);
        auto* content = center.GetComponent<ScrollRect>()->content.Get();
        (center.Dir == ScrollDir::Horizontal ? content->anchoredPosition.x : content->anchoredPosition.y) = position;
        center.OnEndDrag(event);
    }
};

// For the row, 600/2 - 100/2 = 250, then 250 - (10 + 100 + 50) = 90 and 90 - (10 + 25 + 100) =
// -45. Vertical positions grow instead: 100/2 - 400/2 = -150, then 10 and 145. A grid goes by its
// cell size and ignores the children's own: its steps are 100 + 20 = 120 across and 80 + 6 = 86
// down.
TEST_F(LayoutComponentsTest, SnapPositionsFollowTheLayoutTable) {
    struct Case {
        ScrollDir dir;
        Layout layout;
        std::vector<float> expected;
    };
    const std::vector<float> sizes{100, 200, 50};
    const Case cases[] = {
        // W/2 - w0/2, then previous - (s + w(i)/2 + w(i-1)/2)
        {ScrollDir::Horizontal, Layout::Row, {250, 90, -45}},
        // W/2 - c.x/2, then previous - (c.x + g.x)
        {ScrollDir::Horizontal, Layout::Grid, {250, 130, 10}},
        // h0/2 - H/2, then previous + (s + h(i)/2 + h(i-1)/2)
        {ScrollDir::Vertical, Layout::Column, {-150, 10, 145}},
        // c.y/2 - H/2, then previous + (c.y + g.y)
        {ScrollDir::Vertical, Layout::Grid, {-160, -74, 12}},
    };
    for (const Case& c : cases) {
        ScrollRectCenter* center = MakeView(c.dir, c.layout, sizes);
        ASSERT_EQ(center->ChildrenPositions().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(center->ChildrenPositions()[i], c.expected[i]) << i;
        // Removes this case's view so that the next one starts in an empty world.
        World::Instance().Clear();
    }
}

// Every faulty set-up leaves the list of positions empty. A missing ScrollRect is reported alone,
// while a vertical view without any layout group logs two errors, in the order given.
TEST_F(LayoutComponentsTest, AWrongSetUpIsLoggedAndSnapsToZero) {
    struct Case {
        ScrollDir dir;
        Layout layout;
        bool withScroll;
        std::vector<const char*> messages;
    };
    const Case cases[] = {
        {ScrollDir::Horizontal, Layout::Row, false, {"ScrollRect is null"}},
        {ScrollDir::Vertical,
         Layout::None,
         true,
         {"LayoutGroup component is null", "Vertical ScrollView is using HorizontalLayoutGroup"}},
        {ScrollDir::Vertical, Layout::Row, true, {"Vertical ScrollView is using HorizontalLayoutGroup"}},
        {ScrollDir::Horizontal, Layout::Column, true, {"Horizontal ScrollView is using VerticalLayoutGroup"}},
    };
    for (const Case& c : cases) {
        // Drops earlier messages so that the count below covers this view only.
        Debug::TakeCaptured();
        ScrollRectCenter* center = MakeView(c.dir, c.layout, {100, 100}, c.withScroll);
        const auto logged = Debug::TakeCaptured();
        ASSERT_EQ(logged.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            ExpectErrorLogged(c.messages[i]);
            EXPECT_EQ(logged[i].type, LogType::Error);
            EXPECT_EQ(logged[i].message, c.messages[i]);
        }
        EXPECT_TRUE(center->ChildrenPositions().empty());
        World::Instance().Clear();
    }
}

// The three snap positions are 250, 130 and 10. Position 140 is 10 away from the middle one, and
// 190 is 60 away from both 250 and 130, so the lower index wins.
TEST_F(LayoutComponentsTest, ADragSnapsToTheNearestChildAndATieGoesToTheLowerIndex) {
    ScrollRectCenter* center = MakeView(ScrollDir::Horizontal, Layout::Grid, {100, 100, 100});
    auto* content = center->GetComponent<ScrollRect>()->content.Get();
    DragTo(*center, 140);
    EXPECT_EQ(center->CurCenterChildItem(), content->gameObject()->GetChild(1));
    DragTo(*center, 190);  // halfway between 250 and 130
    EXPECT_EQ(center->CurCenterChildItem(), content->gameObject()->GetChild(0));
    // Two seconds are enough for the content to glide to its target; the choice itself was made
    // when the drag ended.
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.x, 250, 0.01f);
    PointerEventData event;
    // A new drag forgets the centred child at once, so the current item is null until the drag
    // ends.
    center->OnBeginDrag(event);
    EXPECT_EQ(center->CurCenterChildItem(), nullptr);
}

TEST_F(LayoutComponentsTest, TheArrowTakesOnlyUpOrDown) {
    GameObject* object = GameObject::Create("Arrow");
    object->AddComponent<RectTransform>();
    auto* image = object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    auto* arrow = object->AddComponent<UIArrow>();
    // Sprites without a texture are enough here, since the checks only compare which one is set.
    auto picture = [](const char* name) { return Sprite::Create(nullptr, {}, {}, 100, name); };
    arrow->ArrowUp = picture("up");
    arrow->ArrowUpPressed = picture("up pressed");
    arrow->ArrowDown = picture("down");
    arrow->ArrowDownPressed = picture("down pressed");
    // Set beforehand so that the null found after the change proves that the highlight is cleared.
    button->spriteState.highlightedSprite = picture("glow");
    Frames(1);
    EXPECT_TRUE(arrow->IsUp);
    arrow->ChangeSpriteTo("down");
    EXPECT_EQ(image->sprite, arrow->ArrowDown);
    EXPECT_EQ(button->spriteState.pressedSprite, arrow->ArrowDownPressed);
    EXPECT_EQ(button->spriteState.highlightedSprite, nullptr);
    // A name that is neither up nor down leaves the sprite as it was.
    arrow->ChangeSpriteTo("sideways");
    EXPECT_EQ(image->sprite, arrow->ArrowDown);
}

// The panel scales its child box and not itself. Activation puts the box at 0.5 before any frame
// runs; it passes 1 by the sixth frame and rests at exactly 1 by the sixteenth.
TEST_F(LayoutComponentsTest, APanelPopsInAndHidesAfterPoppingOut) {
    GameObject* panel = GameObject::Create("Panel");
    GameObject* box = GameObject::Create("Box", panel);
    panel->SetActive(false);
    auto* scalable = panel->AddComponent<ScalablePanel>();
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 0.5f);
    Frames(6);
    EXPECT_GT(box->transform.localScale.x, 1.0f) << "it overshoots on the way in";
    Frames(10);
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 1.0f);
    scalable->Hide();
    // Hide only starts the way out. The panel must stay active while the box shrinks, and it is
    // switched off at the end, with the box back at 0.5 for the next opening.
    EXPECT_TRUE(panel->activeSelf());
    Frames(14);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(box->transform.localScale.x, 0.5f);
}

// Speed is in degrees per second and clockwise is negative: 90 over 60 frames, one second, gives
// -90.
TEST_F(LayoutComponentsTest, ARotatorTurnsClockwise) {
    auto* rotator = GameObject::Create("Star")->AddComponent<Rotator>();
    rotator->Speed = 90;
    Frames(60);
    EXPECT_NEAR(rotator->transform().localRotation, -90, 0.01f);
}
}
