// World drawing on the software renderer: tints, layers, orders, sorting groups, the camera.
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"
#include "support/EngineTest.h"

namespace {
class RenderTest : public EngineTest {};

TEST_F(RenderTest, TintMultipliesThePictureAndItsAlpha) {
    struct Case {
        Color picture, tint, expected;
    };
    const Case cases[] = {
        {{200, 100, 50, 255}, Color::White(), {200, 100, 50, 255}},
        {{200, 100, 50, 255}, {128, 255, 0, 255}, {100, 100, 0, 255}},
        {Color::White(), {10, 20, 30, 255}, {10, 20, 30, 255}},
        // Half alpha over a black background halves the colour.
        {{200, 200, 200, 255}, {255, 255, 255, 128}, {100, 100, 100, 255}},
        {{200, 200, 200, 128}, Color::White(), {100, 100, 100, 255}},
    };
    MakeCamera(Color::Black());
    SpriteRenderer* renderer = MakeSprite("Dot", nullptr);
    for (const Case& c : cases) {
        renderer->sprite = SolidSprite(c.picture);
        renderer->color = c.tint;
        EXPECT_TRUE(Near(Pixel(Width / 2, Height / 2), c.expected))
            << c.picture << " x " << c.tint << " gave " << Pixel(Width / 2, Height / 2);
    }
    // A picture without alpha (a screenshot shown on a panel) is copied, and blended when its tint fades it.
    auto opaque = std::make_shared<Texture2D>(20, 20, TextureFormat::RGB24);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) opaque->SetPixel(x, y, {200, 200, 200, 255});
    renderer->sprite = Sprite::Create(opaque, {0, 0, 20, 20}, {0.5f, 0.5f}, 2);
    for (const Case& c : {Case{{}, Color::White(), {200, 200, 200, 255}}, Case{{}, {255, 255, 255, 128}, {100, 100, 100, 255}},
                          Case{{}, Color::White(), {200, 200, 200, 255}}}) {
        renderer->color = c.tint;
        EXPECT_TRUE(Near(Pixel(Width / 2, Height / 2), c.expected)) << c.tint << " gave " << Pixel(Width / 2, Height / 2);
    }
}

TEST_F(RenderTest, LayersThenOrdersDecideWhatIsInFront) {
    MakeCamera();
    SpriteRenderer* red = MakeSprite("Red", SolidSprite({255, 0, 0, 255}));
    SpriteRenderer* blue = MakeSprite("Blue", SolidSprite({0, 0, 255, 255}));
    struct Case {
        const char* redLayer;
        int redOrder;
        const char* blueLayer;
        int blueOrder;
        Color front;
    };
    const Case cases[] = {
        {"Default", 0, "Default", 0, {0, 0, 255, 255}},  // same key: the later in the tree
        {"Default", 1, "Default", 0, {255, 0, 0, 255}},
        {"Arm", 0, "Skin", 50, {255, 0, 0, 255}},  // a later layer beats any order
        {"Background", 9, "Default", -9, {0, 0, 255, 255}},
        {"NoSuchLayer", 1, "Default", 0, {0, 0, 255, 255}},  // unknown names draw on the first layer
    };
    SortingLayer::Define({"Background", "Default", "Skin", "Arm"});
    for (const Case& c : cases) {
        red->sortingLayerName = c.redLayer;
        red->sortingOrder = c.redOrder;
        blue->sortingLayerName = c.blueLayer;
        blue->sortingOrder = c.blueOrder;
        EXPECT_EQ(Pixel(Width / 2, Height / 2), c.front) << c.redLayer << c.redOrder << " vs " << c.blueLayer << c.blueOrder;
    }
    SortingLayer::Define({"Background", "Default", "Skin", "Arm", "Foreground"});
}

TEST_F(RenderTest, SortingGroupsOrderWholeBodies) {
    MakeCamera();
    // Body A has a high inner order, body B a low one; the groups' orders decide.
    GameObject* bodyA = GameObject::Create("BodyA");
    GameObject* bodyB = GameObject::Create("BodyB");
    auto* groupA = bodyA->AddComponent<SortingGroup>();
    auto* groupB = bodyB->AddComponent<SortingGroup>();
    MakeSprite("Skin", SolidSprite({255, 0, 0, 255}), bodyA)->sortingOrder = 100;
    MakeSprite("Skin", SolidSprite({0, 255, 0, 255}), bodyB)->sortingOrder = -100;
    // Inside body B a small mark sits on top of its skin.
    SpriteRenderer* mark = MakeSprite("Mark", SolidSprite({0, 0, 255, 255}, 20, 20), bodyB);
    mark->sortingOrder = -99;

    groupA->sortingOrder = 0;
    groupB->sortingOrder = 1;
    // Sprites are 10 pixels wide on screen, the mark 2.
    EXPECT_EQ(Pixel(Width / 2, Height / 2), (Color{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(Width / 2 + 3, Height / 2), (Color{0, 255, 0, 255}));

    groupA->sortingOrder = 2;
    EXPECT_EQ(Pixel(Width / 2, Height / 2), (Color{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(Width / 2 + 3, Height / 2), (Color{255, 0, 0, 255}));
}

TEST_F(RenderTest, TransformsComposeThroughTheTree) {
    Camera* camera = MakeCamera();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {2, 0, 0};
    parent->transform.localRotation = 90;
    parent->transform.localScale = {2, 2, 1};
    // 1 x 1 unit, pivot at its left edge: under the parent it points up from (2, 0), 2 units long.
    SpriteRenderer* arm = MakeSprite("Arm", SolidSprite({255, 255, 0, 255}, 100, 20, {0, 0.5f}), parent);
    arm->gameObject()->transform.localPosition = {1, 0, 0};

    const Vector3 base = camera->WorldToScreenPoint({2, 2, 0});
    const Vector3 tip = camera->WorldToScreenPoint({2, 3.8f, 0});
    const Vector3 beyond = camera->WorldToScreenPoint({2, 4.4f, 0});
    const Vector3 aside = camera->WorldToScreenPoint({3, 3, 0});
    EXPECT_EQ(Pixel(static_cast<int>(base.x), static_cast<int>(base.y) + 1), (Color{255, 255, 0, 255}));
    EXPECT_EQ(Pixel(static_cast<int>(tip.x), static_cast<int>(tip.y)), (Color{255, 255, 0, 255}));
    EXPECT_EQ(Pixel(static_cast<int>(beyond.x), static_cast<int>(beyond.y)), Color::Black());
    EXPECT_EQ(Pixel(static_cast<int>(aside.x), static_cast<int>(aside.y)), Color::Black());
}

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    Camera* camera = MakeCamera();
    camera->gameObject()->transform.localPosition = {3, -2, -10};
    const Vector3 center = camera->ScreenToWorldPoint({Width / 2.0f, Height / 2.0f, 0});
    EXPECT_FLOAT_EQ(center.x, 3);
    EXPECT_FLOAT_EQ(center.y, -2);
    // 10 pixels per unit: the top right corner is half the view away.
    const Vector3 corner = camera->ScreenToWorldPoint({Width, Height, 0});
    EXPECT_FLOAT_EQ(corner.x, 3 + Width / 20.0f);
    EXPECT_FLOAT_EQ(corner.y, -2 + Height / 20.0f);
    const Vector3 back = camera->WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, Width, 1e-3);
    EXPECT_NEAR(back.y, Height, 1e-3);
}

TEST_F(RenderTest, HiddenObjectsAndDisabledRenderersDrawNothing) {
    MakeCamera();
    SpriteRenderer* dot = MakeSprite("Dot", SolidSprite({255, 0, 0, 255}));
    dot->gameObject()->SetActive(false);
    EXPECT_EQ(Pixel(Width / 2, Height / 2), Color::Black());
    dot->gameObject()->SetActive(true);
    dot->SetEnabled(false);
    EXPECT_EQ(Pixel(Width / 2, Height / 2), Color::Black());
}

// The draw log holds what reached the renderer, in order, so a frame can be replayed.
TEST_F(RenderTest, DrawLogListsTheFramesCallsInOrder) {
    MakeCamera(Color::Black());
    const auto red = SolidSprite({255, 0, 0, 255});
    MakeSprite("Red", red)->color = {255, 255, 255, 128};
    MakeSprite("Blue", SolidSprite({0, 0, 255, 255}))->gameObject()->transform.localRotation = 30;
    std::vector<DrawCall> log;
    Graphics::LogDraws(&log);
    Frame::Render();
    Graphics::LogDraws(nullptr);
    using Kind = DrawCall::Kind;
    std::vector<Kind> kinds;
    for (const DrawCall& call : log) kinds.push_back(call.kind);
    // The background, the camera's viewport as a clip, the two sprites back to front.
    ASSERT_EQ(kinds, (std::vector<Kind>{Kind::Fill, Kind::Clip, Kind::Copy, Kind::CopyRotated, Kind::Unclip}));
    EXPECT_EQ(log[0].target.width, Width);
    EXPECT_EQ(log[2].texture, red->texture->Native());
    EXPECT_EQ(log[2].color.a, 128);
    // One unit at 10 screen pixels per unit, centred on the screen.
    EXPECT_EQ(log[2].target.x, Width / 2 - 5);
    EXPECT_EQ(log[2].target.y, Height / 2 - 5);
    EXPECT_EQ(log[2].target.width, 10);
    EXPECT_NEAR(log[3].angle, -30, 0.01);
    Frame::Render();
    EXPECT_EQ(log.size(), kinds.size());
}
}
