// A still sorting group is drawn from its kept drawing: it looks as its sprites drawn one by
// one do, wherever the group is moved, scaled or turned, and any change below it is drawn at once.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"
#include "support/EngineTest.h"
#include "support/PictureMatch.h"

namespace {
// A picture with a soft edge and a see-through band, so the kept drawing's blending shows.
std::shared_ptr<Sprite> SoftSprite(Color color, int width, int height) {
    auto texture = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const int alpha = std::min(y > height / 3 && y < height / 2 ? 140 : 255, 40 + edge * 50);
            texture->SetPixel(x, y,
                              {color.r, static_cast<std::uint8_t>(color.g + x / 4), color.b, static_cast<std::uint8_t>(alpha)});
        }
    return Sprite::Create(texture, {0, 0, width, height}, {0.5f, 0.4f});
}

// Drawn as the game's stage draws a body: pictures of 100 pixels a unit shown at 120 a unit.
class DrawingCacheTest : public EngineTest {
protected:
    static constexpr int ScreenW = 540, ScreenH = 960;

    GameObject* body = nullptr;
    SpriteRenderer *skin = nullptr, *dress = nullptr, *arm = nullptr, *mark = nullptr;
    SortingGroup* group = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }
    void Build() {
        Graphics::OpenHeadless(ScreenW, ScreenH);
        MakeCamera({40, 90, 60, 255})->orthographicSize = ScreenH / 240.0f;
        // Something behind the body, so its see-through parts blend over colour.
        MakeSprite("Backdrop", SoftSprite({200, 40, 200, 255}, 300, 450));
        body = GameObject::Create("Body");
        group = body->AddComponent<SortingGroup>();
        skin = MakeSprite("Skin", SoftSprite({250, 200, 170, 255}, 150, 400), body);
        dress = MakeSprite("Dress", SoftSprite({90, 40, 220, 255}, 180, 200), body);
        dress->color = {255, 220, 120, 200};
        dress->sortingOrder = 2;
        arm = MakeSprite("Arm", SoftSprite({230, 180, 150, 255}, 40, 200), body);
        arm->gameObject()->transform = {{0.8f, 0.25f, 0}, {1, 1, 1}, 20};
        arm->sortingOrder = 1;
        // A group inside the group draws as part of it.
        GameObject* bag = GameObject::Create("Bag", body);
        bag->AddComponent<SortingGroup>()->sortingOrder = 3;
        bag->transform.localPosition = {-0.6f, -0.5f, 0};
        mark = MakeSprite("Mark", SoftSprite({20, 20, 20, 255}, 60, 60), bag);
    }
    void TearDown() override {
        SortingGroup::keepDrawings = true;
        EngineTest::TearDown();
    }

    struct Drawn {
        int fromSprites;  // copies of the body's own pictures: none when it is drawn from its kept drawing
        std::shared_ptr<Texture2D> shot;
    };
    Drawn DrawFrame() const {
        std::vector<DrawCall> log;
        Graphics::LogDraws(&log);
        Frame::Render();
        Graphics::LogDraws(nullptr);
        std::set<SDL_Texture*> own;
        for (const SpriteRenderer* part : body->GetComponentsInChildren<SpriteRenderer>())
            if (part->sprite) own.insert(part->sprite->texture->Native());
        const auto copies =
            std::count_if(log.begin(), log.end(), [&own](const DrawCall& call) { return own.count(call.texture); });
        return {static_cast<int>(copies), Graphics::CaptureScreen()};
    }
    // The frame as the sprites drawn one by one show it.
    static std::shared_ptr<Texture2D> DirectShot() {
        SortingGroup::keepDrawings = false;
        Frame::Render();
        SortingGroup::keepDrawings = true;
        return Graphics::CaptureScreen();
    }
};

TEST_F(DrawingCacheTest, AStillGroupIsDrawnOnceThenReusedWhereverItGoes) {
    struct Pose {
        const char* name;
        Transform transform;
    };
    const Pose poses[] = {
        {"moved by a fraction", {{0.373f, -0.687f, 0}, {1, 1, 1}, 0}},
        {"grown", {{0.1f, 0.05f, 0}, {1.3f, 1.3f, 1}, 0}},
        {"shrunk and turned", {{-0.25f, 0.2f, 0}, {0.8f, 0.8f, 1}, 25}},
        {"mirrored", {{0.15f, 0, 0}, {-1, 1, 1}, 0}},
    };
    EXPECT_EQ(DrawFrame().fromSprites, 4);  // sprite by sprite once...
    const Drawn kept = DrawFrame();         // ...then from the drawing kept of it
    EXPECT_EQ(kept.fromSprites, 0);
    EXPECT_GE(AlikeShare(*kept.shot, *DirectShot()), 0.99);
    for (const Pose& pose : poses) {
        body->transform = pose.transform;
        // The first frame in a new place draws the drawing as it is, scaled or turned with the body...
        EXPECT_EQ(DrawFrame().fromSprites, 0) << pose.name;
        // ...and once a new scale holds, the drawing is made again at it.
        const Drawn held = DrawFrame();
        EXPECT_EQ(held.fromSprites, 0) << pose.name;
        EXPECT_GE(AlikeShare(*held.shot, *DirectShot()), 0.99) << pose.name;
    }
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

TEST_F(DrawingCacheTest, AnyChangeBelowTheGroupIsDrawnInTheNextFrame) {
    const auto other = SoftSprite({10, 200, 90, 255}, 20, 20);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a sprite", [&] { dress->sprite = other; }},
        {"a tint",
         [&] {
             skin->color = {120, 255, 255, 255};
         }},
        {"an object hidden", [&] { arm->gameObject()->SetActive(false); }},
        {"a renderer switched off", [&] { dress->SetEnabled(false); }},
        {"an order", [&] { dress->sortingOrder = -1; }},
        {"a layer", [&] { skin->sortingLayerName = "Foreground"; }},
        {"a child moved", [&] { arm->gameObject()->transform.localRotation = -40; }},
        {"a part of a group inside",
         [&] {
             mark->gameObject()->transform.localPosition = {0.5f, 0.5f, 0};
         }},
        {"a child added", [&] { MakeSprite("Bow", other, skin->gameObject())->sortingOrder = 9; }},
        {"pixels written into a picture",
         [&] {
             for (int y = 100; y < 200; ++y) skin->sprite->texture->SetPixel(75, y, {0, 0, 255, 255});
         }},
    };
    for (const Change& change : changes) {
        World::Instance().Clear();
        Build();
        Frame::Render();
        ASSERT_EQ(DrawFrame().fromSprites, 0) << change.name;
        change.apply();
        const Drawn changed = DrawFrame();
        EXPECT_GT(changed.fromSprites, 0) << change.name;  // sprite by sprite
        EXPECT_GE(AlikeShare(*changed.shot, *DirectShot()), 0.99) << change.name;
    }
}

// A picture made where a freed one lay, written as many times, is another picture: the kept
// drawing of the old one must not stand for it.
TEST_F(DrawingCacheTest, APictureMadeWhereAFreedOneLayIsDrawnAnew) {
    std::optional<Texture2D> slot;
    const auto paint = [&slot](Color color) {
        slot.emplace(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) slot->SetPixel(x, y, color);
        return Sprite::Create(std::shared_ptr<Texture2D>(&*slot, [](Texture2D*) {}), {0, 0, 40, 40}, {0.5f, 0.5f});
    };
    skin->sprite = paint({250, 0, 0, 255});
    Frame::Render();
    ASSERT_EQ(DrawFrame().fromSprites, 0);
    skin->sprite.reset();
    slot.reset();
    skin->sprite = paint({0, 0, 250, 255});
    const Drawn changed = DrawFrame();
    EXPECT_GT(changed.fromSprites, 0);
    EXPECT_GE(AlikeShare(*changed.shot, *DirectShot()), 0.999);
}

// Pictures a camera takes off the screen (screenshots, slot pictures) show the kept drawing too.
TEST_F(DrawingCacheTest, ACameraRenderingIntoATextureShowsTheKeptDrawing) {
    Frame::Render();
    ASSERT_EQ(DrawFrame().fromSprites, 0);
    const auto direct = DirectShot();
    auto* capture = GameObject::Create("Capture Camera")->AddComponent<Camera>();
    capture->orthographicSize = Camera::main()->orthographicSize;
    capture->backgroundColor = Camera::main()->backgroundColor;
    capture->targetTexture = std::make_shared<RenderTexture>(ScreenW, ScreenH);
    capture->Render();
    Texture2D picture(ScreenW, ScreenH, TextureFormat::RGB24);
    picture.ReadPixels(*capture->targetTexture);
    EXPECT_GE(AlikeShare(picture, *direct), 0.99);
}
}
