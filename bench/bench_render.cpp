// A full frame on the software renderer at 1080 x 1920: 5 bodies of 60 sprites each (sorting
// groups, layers, orders) and 200 user-interface images, next to raw SDL drawing of the same
// textures into the same rectangles.
#include <SDL.h>

#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int ScreenW = 1080, ScreenH = 1920;
constexpr int Bodies = 5, SpritesPerBody = 60, UiImages = 200;
// The size is half the view's height: 2 x 9.6 = 19.2 units over 1920 pixels. The quads' rectangles
// in Scene use the resulting 100 as a literal, so this and ScreenH can only change together with
// them.
constexpr float CameraSize = 9.6f;  // 100 screen pixels per world unit

// Each sprite gets a texture of its own, its red value telling it from the others (59 x 4 = 236
// still fits a byte). Alpha alternates between 255 and 128 like a chessboard, so no texture is
// fully opaque. The pivot is the centre, which is why the rectangles below start half a size
// before the position.
std::vector<std::shared_ptr<Sprite>> MakeSprites(int count, int width, int height) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        auto texture = std::make_shared<Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(x, y,
                                  {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                   static_cast<std::uint8_t>((x + y) % 2 ? 255 : 128)});
        sprites.push_back(Sprite::Create(texture, {0, 0, width, height}, {0.5f, 0.5f}));
    }
    return sprites;
}

// What both sides draw: each quad's texture, screen rectangle (SDL's y down) and tint.
struct Quad {
    // Borrowed from the sprites that Scene holds, so a quad must not outlive its scene.
    Texture2D* texture;
    SDL_FRect rect;
    Color tint;
};

// Builds the engine's objects and, alongside, the list of quads that raw SDL draws, so both sides
// share one set of textures. The sprites are members, hence made before the constructor opens the
// graphics and destroyed after the destructor has closed them.
struct Scene {
    std::vector<std::shared_ptr<Sprite>> bodySprites = MakeSprites(SpritesPerBody, 160, 240);
    std::vector<std::shared_ptr<Sprite>> icons = MakeSprites(10, 100, 100);
    std::vector<Quad> quads;  // in drawing order

    Scene() {
        Debug::SetEcho(false);
        World::Instance().Clear();
        Graphics::OpenHeadless(ScreenW, ScreenH);
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = CameraSize;
        camera->backgroundColor = {251, 228, 236, 255};
        for (int b = 0; b < Bodies; ++b) {
            GameObject* body = GameObject::Create("Body");
            // The bodies stand at x = -4, -2, 0, 2 and 4, which is 140 to 940 in screen pixels.
            body->transform.localPosition = {-4.0f + 2 * b, 0, 0};
            body->AddComponent<SortingGroup>()->sortingOrder = b;
            for (int s = 0; s < SpritesPerBody; ++s) {
                auto* renderer = GameObject::Create("Part", body)->AddComponent<SpriteRenderer>();
                renderer->sprite = bodySprites[s];
                renderer->sortingOrder = s;
                // Every third part is tinted, so 20 of a body's 60 draws carry a colour other than
                // white.
                renderer->color = s % 3 ? Color::White() : Color{200, 180, 160, 255};
                // Ten parts to a row, `s / 10` being a whole-number division: part 13 lies at
                // 0.06, -0.2. The steps are far smaller than the sprites, so the parts overlap
                // heavily.
                renderer->gameObject()->transform.localPosition = {0.02f * (s % 10), 0.1f * (s / 10) - 0.3f, 0};
                // World y points up and SDL's down, hence the minus. Part 0 of body 0 has its
                // centre at 540 - 400 = 140 and 960 + 30 = 990, so its rectangle starts at 60,
                // 870.
                const Vector2 at{
                    ScreenW / 2 + (body->transform.localPosition.x + renderer->gameObject()->transform.localPosition.x) * 100,
                    ScreenH / 2 - renderer->gameObject()->transform.localPosition.y * 100};
                // Pushed in the order of the bodies' and parts' sorting orders, with the interface
                // images after them; a change to those orders needs the same change here.
                quads.push_back({bodySprites[s]->texture.get(), {at.x - 80, at.y - 120, 160, 240}, renderer->color});
            }
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < UiImages; ++i) {
            auto* rt = GameObject::Create("Icon", canvas)->AddComponent<RectTransform>();
            // Anchored to the lower left corner, so positions count upwards from the bottom. Icon
            // 23 is at 375, 270, and its rectangle starts at 325 and 1920 - 270 - 50 = 1600.
            rt->anchorMin = rt->anchorMax = {0, 0};
            rt->anchoredPosition = {60.0f + (i % 10) * 105, 60.0f + (i / 10) * 105};
            rt->sizeDelta = {100, 100};
            auto* image = rt->gameObject()->AddComponent<Image>();
            image->sprite = icons[i % icons.size()];
            quads.push_back({image->sprite->texture.get(),
                             {rt->anchoredPosition.x - 50, ScreenH - rt->anchoredPosition.y - 50, 100, 100},
                             Color::White()});
        }
        // The only step the world takes: the loops below time drawing alone.
        World::Instance().Step(1.0f / 60);
    }
    ~Scene() {
        World::Instance().Clear();
        Graphics::Close();
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        Frame::Render();
        // SDL may queue draw commands, so the flush makes it carry them out inside the timed loop;
        // the baseline ends its frame the same way.
        SDL_RenderFlush(Graphics::renderer());
    }
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_RawSdlFrame(benchmark::State& state) {
    Scene scene;
    SDL_Renderer* renderer = Graphics::renderer();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // The colour given to the camera in Scene, repeated by hand; the two must stay equal for
        // both sides to paint the same background.
        SDL_SetRenderDrawColor(renderer, 251, 228, 236, 255);
        SDL_RenderFillRect(renderer, nullptr);
        for (const Quad& quad : scene.quads) {
            SDL_Texture* texture = quad.texture->Native();
            // Colour and alpha stay on a texture until set again, and the five bodies share their
            // textures, so both are set for each quad.
            SDL_SetTextureColorMod(texture, quad.tint.r, quad.tint.g, quad.tint.b);
            SDL_SetTextureAlphaMod(texture, quad.tint.a);
            SDL_RenderCopyF(renderer, texture, nullptr, &quad.rect);
        }
        SDL_RenderFlush(renderer);
    }
}
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMillisecond);
}

// With raw SDL at 20 ms a frame, the engine may take up to 23 ms.
int main(int argc, char** argv) { return RunWithRatios(argc, argv, {{"BM_EngineFrame", "BM_RawSdlFrame", 1.15}}); }
