// A frame the screen shows already is not sent to the renderer again; any change to what a
// frame draws is sent in the next one.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/io/Application.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {
constexpr int ScreenW = 270, ScreenH = 480;
constexpr Color Marker{255, 0, 255, 255};

class FrameSkipTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::OpenHeadless(ScreenW, ScreenH);
    }

    // Paints the screen behind the engine's back: what the next frame does not send shows as the marker.
    static void Mark() {
        SDL_Renderer* r = Graphics::renderer();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, Marker.r, Marker.g, Marker.b, Marker.a);
        SDL_RenderFillRect(r, nullptr);
    }

    // The screen as it is now, without drawing a frame; (x, y) from the bottom left.
    static Color At(int x, int y) {
        const auto shot = Graphics::CaptureScreen();
        return shot->GetPixel(x, shot->height() - 1 - y);
    }

    // Pixels of the top third lit white (a text; the marker is no white).
    static int LitAtTop() {
        const auto shot = Graphics::CaptureScreen();
        int lit = 0;
        for (int y = 0; y < shot->height() / 3; ++y)
            for (int x = 0; x < shot->width(); ++x) {
                const Color c = shot->GetPixel(x, y);
                lit += c.r > 128 && c.g > 128 && c.b > 128;
            }
        return lit;
    }
};

TEST_F(FrameSkipTest, AnUnchangedFrameSendsTheRendererNothing) {
    MakeCamera(Color::Black());
    MakeSprite("Dot", SolidSprite({200, 200, 200, 255}));
    EXPECT_TRUE(Frame::Render());
    Graphics::TakeFrameCounts();
    Mark();
    std::vector<DrawCall> sent;
    Graphics::LogDraws(&sent);
    EXPECT_FALSE(Frame::Render());
    Graphics::LogDraws(nullptr);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(At(ScreenW / 2, ScreenH / 2), Marker);  // nothing was drawn over it
    const Graphics::FrameCounts counts = Graphics::TakeFrameCounts();
    EXPECT_EQ(counts.drawn, 0);
    EXPECT_EQ(counts.skipped, 1);

    // Turned off, every frame is sent; asked to, the next one is sent whatever it holds.
    Graphics::SkipUnchangedFrames(false);
    EXPECT_TRUE(Frame::Render());
    Graphics::SkipUnchangedFrames(true);
    EXPECT_FALSE(Frame::Render());
    Graphics::RedrawNextFrame();
    EXPECT_TRUE(Frame::Render());
    EXPECT_EQ(At(ScreenW / 2, ScreenH / 2), (Color{200, 200, 200, 255}));
}

TEST_F(FrameSkipTest, EachChangeIsDrawnInTheNextFrame) {
    MakeCamera(Color::Black());
    SpriteRenderer* dot = MakeSprite("Dot", SolidSprite({200, 200, 200, 255}));
    Texture2D& picture = *dot->sprite->texture;
    Canvas* canvas = MakeCanvas();
    auto* label = MakeRect("Label", canvas->gameObject(), {0, 700}, {1000, 300})->gameObject()->AddComponent<Text>();
    label->fontSize = 200;
    label->alignment = TextAnchor::MiddleCenter;
    const auto centre = [] { return At(Screen::width / 2, Screen::height / 2); };
    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool()> shows;
    };
    const Case cases[] = {
        {"a texture's pixels",
         [&] {
             for (int y = 0; y < picture.height(); ++y)
                 for (int x = 0; x < picture.width(); ++x) picture.SetPixel(x, y, {0, 0, 200, 255});
         },
         [&] {
             return Near(centre(), {0, 0, 200, 255});
         }},
        {"a sprite's tint",
         [&] {
             dot->color = {255, 255, 255, 128};
         },
         [&] {
             return Near(centre(), {0, 0, 100, 255});
         }},
        {"a label's text", [&] { label->text = "Hello"; },
         [&] {
             return LitAtTop() > 100 && Near(centre(), {0, 0, 100, 255});
         }},
        {"the screen's size", [&] { Graphics::SetScreenArea(35, 0, 200, ScreenH); },
         [&] {
             return Screen::width == 200 && Near(centre(), {0, 0, 100, 255}) && At(0, 0) == Color::Black();
         }},
    };
    EXPECT_TRUE(Frame::Render());
    for (const Case& c : cases) {
        c.make();
        Mark();
        EXPECT_TRUE(Frame::Render()) << c.change;
        EXPECT_TRUE(c.shows()) << c.change << ": " << centre();
        Mark();
        EXPECT_FALSE(Frame::Render()) << "after " << c.change;
        EXPECT_EQ(centre(), Marker) << "after " << c.change;
    }
}

// A texture freed while the frame that draws it is held is drawn before it goes.
TEST_F(FrameSkipTest, ATextureFreedWithinTheFrameIsDrawnFirst) {
    auto texture = std::make_unique<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {0, 180, 0, 255});
    ASSERT_TRUE(Graphics::BeginFrame(Color::Black()));
    Graphics::DrawTexture(*texture, {0, 0, 4, 4}, {40, 40}, {0, 0}, Affine2D{}, Color::White());
    texture.reset();
    EXPECT_TRUE(Graphics::EndFrame());
    EXPECT_EQ(At(20, 20), (Color{0, 180, 0, 255}));
    EXPECT_EQ(At(60, 60), Color::Black());
}
}
