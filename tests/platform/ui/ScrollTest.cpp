// Scroll views (drag, clamping, inertia) and the recycling list (only visible cells exist).
#include <map>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/LoopScrollRect.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {
// Scrolls views by drags, set positions and timed glides, and checks where the content stops, what
// is drawn or hit, and which list cells exist. MakeView assembles a canvas, a masked viewport and
// its content for either kind of view, and Drag plays one pointer gesture over several frames. The
// list tests add a cell prefab to that fixture. Cells record each index they are given in `bound`,
// which outlives a single test, so the list fixture clears it in SetUp.
std::vector<int> bound;

class Cell : public Component, public ILoopScrollCell {
public:
    // Stays -1 until the list binds the cell, so an unbound cell cannot pass for one of the list's
    // indices.
    int index = -1;
    // Runs again when a cell is reused, so the name follows the index and a test can find a cell
    // as "Item11".
    void ScrollCellIndex(int i) override {
        index = i;
        gameObject()->name = "Item" + std::to_string(i);
        bound.push_back(i);
    }
};

class ScrollTest : public EngineTest {
protected:
    // Scale 0.1 at 108 x 192: a 600 x 400 unit viewport is 60 x 40 pixels at the centre.
    template <class View>
    View* MakeView(Vector2 contentSize) {
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("Scroll View", canvas->gameObject(), {0, 0}, {600, 400});
        RectTransform* viewport = MakeRect("Viewport", view->gameObject(), {0, 0}, {0, 0});
        viewport->Stretch();
        viewport->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect("Content", viewport->gameObject(), {0, 0}, contentSize);
        // Pinned by its top left corner, the content is at its start at position (0, 0). Scrolling
        // towards its right end makes x negative, and towards its bottom makes y positive.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        auto* scroll = view->gameObject()->template AddComponent<View>();
        scroll->content = content;
        scroll->viewport = viewport;
        view->gameObject()->template AddComponent<Image>()->color = Color::Clear();  // catches the pointer
        Frames(1);
        Canvas::LayoutAll();
        return scroll;
    }
    // Presses at the screen's centre, moves a quarter of `by` in each of four frames, and releases
    // where the last move ended, so the release itself adds no travel.
    static void Drag(Vector2 by) {
        const Vector2 at{Width / 2.0f, Height / 2.0f};
        Input::PointerDown(0, at);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            Input::PointerMove(0, at + by * (i / 4.0f));
            Frames(1);
        }
        Input::PointerUp(0, at + by);
    }
};

TEST_F(ScrollTest, DraggingMovesTheContentWithinTheViewport) {
    auto* scroll = MakeView<ScrollRect>({1800, 400});
    scroll->vertical = false;
    // Without this the content could glide on after the release and the exact positions below
    // would not hold.
    scroll->inertia = false;
    // A pixel is 10 units; the first 5-pixel step only nears the drag threshold, and vertical moves are ignored.
    Drag({-20, 7});
    // Three of the four 5-pixel steps count: 15 pixels x 10 units = 150 units to the left.
    EXPECT_NEAR(scroll->contentPosition().x, -150, 1e-3);
    EXPECT_EQ(scroll->contentPosition().y, 0);
    // The counted 30 pixels would carry the content from -150 to 150, but it stops at 0.
    Drag({40, 0});  // cannot pull the start past the left edge
    EXPECT_NEAR(scroll->contentPosition().x, 0, 1e-3);
    scroll->SetContentPosition({-5000, 0});  // nor the end past the right edge
    // The furthest position is the viewport's width less the content's: 600 - 1800 = -1200.
    EXPECT_EQ(scroll->contentPosition(), (Vector2{-1200, 0}));
}

TEST_F(ScrollTest, ReleasedContentGlidesOnAndSlowsDown) {
    // Content of 6000 units in a 400-unit viewport leaves 5600 to travel, so the end does not cut
    // the glide short while its steps are compared.
    auto* scroll = MakeView<ScrollRect>({600, 6000});
    scroll->horizontal = false;
    Drag({0, 20});
    const float released = scroll->contentPosition().y;
    Frames(1);
    const float step1 = scroll->contentPosition().y - released;
    Frames(10);
    const float before = scroll->contentPosition().y;
    Frames(1);
    const float step2 = scroll->contentPosition().y - before;
    EXPECT_GT(step1, 0);
    EXPECT_GT(step2, 0);
    EXPECT_LT(step2, step1);
    Frames(600);
    // An exact comparison: the speed has to reach zero, not just become very small.
    EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
}

TEST_F(ScrollTest, MaskedContentIsNeitherDrawnNorHitOutsideTheViewport) {
    auto* scroll = MakeView<ScrollRect>({1800, 400});
    Image* wide = MakeImage("Wide", scroll->content->gameObject(), {900, -200}, {1800, 400}, {255, 0, 0, 255});
    // Measured from the content's top left corner, (900, -200) is the content's centre, so the
    // picture covers all of it and only the mask limits what shows.
    wide->rectTransform()->anchorMin = wide->rectTransform()->anchorMax = {0, 1};
    EXPECT_EQ(Pixel(Width / 2, Height / 2), (Color{255, 0, 0, 255}));
    // The viewport reaches 30 pixels either side of the centre, so 35 is just beyond it, though
    // still over the picture.
    EXPECT_EQ(Pixel(Width / 2 + 35, Height / 2), Color::Black());
    const auto hits = EventSystem::RaycastAll({Width / 2.0f + 35, Height / 2.0f});
    EXPECT_EQ(std::count(hits.begin(), hits.end(), wide->gameObject()), 0);

    // A picture wholly outside the viewport is not even given to the renderer, so a picture
    // loaded from PNG is not decoded until it scrolls into view.
    Image* far = MakeImage("Far", scroll->content->gameObject(), {1700, -200}, {100, 100});
    // The picture now spans 1650 to 1750 units from the content's start, while the viewport shows
    // 0 to 600.
    far->rectTransform()->anchorMin = far->rectTransform()->anchorMax = {0, 1};
    far->sprite = SolidSprite({0, 255, 0, 255});
    Frame::Render();
    EXPECT_FALSE(far->sprite->texture->uploaded());
    // Now it spans 50 to 150 units, inside the viewport, and the next render has to upload its
    // texture.
    far->rectTransform()->anchoredPosition = {100, -200};
    Frame::Render();
    EXPECT_TRUE(far->sprite->texture->uploaded());
}

class LoopListTest : public ScrollTest {
protected:
    void SetUp() override {
        ScrollTest::SetUp();
        bound.clear();
        Prefab::Register("Test/Cell", [](GameObject& root) {
            auto* rt = root.AddComponent<RectTransform>();
            rt->sizeDelta = {150, 400};
            root.AddComponent<Cell>();
        });
    }
    LoopScrollRect* MakeList(int count) {
        // The content starts without a width; the list's length comes from the cell count and
        // stride instead.
        auto* list = MakeView<LoopScrollRect>({0, 400});
        list->vertical = false;
        list->prefabSource = "Test/Cell";
        list->spacing = 50;  // a stride of 200 units: three cells show in 600
        list->totalCount = count;
        return list;
    }
    // Lists the indices in the order the list holds its cells, and checks on the way that each
    // cell is active and bound to the index it is filed under.
    static std::vector<int> Shown(const LoopScrollRect& list) {
        std::vector<int> indices;
        for (auto& [index, cell] : list.cells()) {
            EXPECT_TRUE(cell->activeSelf());
            EXPECT_EQ(cell->GetComponent<Cell>()->index, index);
            indices.push_back(index);
        }
        return indices;
    }
};

TEST_F(LoopListTest, OnlyCellsInViewExistAndRefillStartsAtEitherEnd) {
    LoopScrollRect* list = MakeList(20);
    list->RefillCells();
    EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1, 2}));  // cell 3 would start right at the edge
    EXPECT_LE(list->content->gameObject()->childCount(), 5);

    list->RefillCellsFromEnd();
    EXPECT_EQ(Shown(*list), (std::vector<int>{17, 18, 19}));
    // The last cell has no spacing after it, so 20 cells take 20 x 200 - 50 = 3950 units, and the
    // end shows at 600 - 3950 = -3350.
    EXPECT_EQ(list->contentPosition().x, -(20 * 200 - 50 - 600));
    EXPECT_LE(list->content->gameObject()->childCount(), 5);  // cells are reused, not piled up

    // Two cells take 350 units, less than the viewport, so the list must not fill the rest with
    // cells past the count.
    list->totalCount = 2;
    list->RefillCells();
    EXPECT_EQ(Shown(*list), (std::vector<int>{0, 1}));
    list->totalCount = 0;
    list->RefillCells();
    EXPECT_TRUE(Shown(*list).empty());
}

TEST_F(LoopListTest, ScrollToCellGlidesThereAtItsSpeedAndBindsTheNewCells) {
    LoopScrollRect* list = MakeList(50);
    list->RefillCells();
    // Forgets the cells bound by the refill, leaving only those bound during the glide.
    bound.clear();
    list->ScrollToCell(10, 6000);  // 2000 units at 100 per frame
    Frames(10);
    EXPECT_NEAR(list->contentPosition().x, -1000, 1e-2);
    // The glide needs 20 frames in all; the five extra ones show that it stops at the target
    // instead of running past.
    Frames(15);
    EXPECT_NEAR(list->contentPosition().x, -2000, 1e-2);
    EXPECT_EQ(Shown(*list), (std::vector<int>{10, 11, 12}));
    // Cell 5 is in view neither at the start nor at the end, so it can only have been bound on the
    // way.
    EXPECT_NE(std::find(bound.begin(), bound.end(), 5), bound.end());
    EXPECT_EQ(list->content->gameObject()->Find("Item11")->GetComponent<Cell>()->index, 11);
}
}
