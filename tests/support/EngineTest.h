// Base fixture for the engine's drawing and input tests: an empty world drawn by the software
// renderer into a small screen, fresh input, and helpers to build pictures and read pixels.
#pragma once

#include <memory>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

class EngineTest : public WorldTest {
protected:
    static constexpr int Width = 108, Height = 192;

    void SetUp() override {
        WorldTest::SetUp();
        Graphics::OpenHeadless(Width, Height);
        Font::Open();
    }

    static std::shared_ptr<Sprite> SolidSprite(Color color, int width = 100, int height = 100, Vector2 pivot = {0.5f, 0.5f}) {
        auto texture = std::make_shared<Texture2D>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
        return Sprite::Create(texture, {0, 0, width, height}, pivot, 100, "solid");
    }

    // A camera showing 1 world unit per 10 screen pixels, centred on the origin.
    static Camera* MakeCamera(Color background = Color::Black()) {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = Height / 20.0f;
        camera->backgroundColor = background;
        return camera;
    }

    static SpriteRenderer* MakeSprite(const char* name, std::shared_ptr<Sprite> sprite, GameObject* parent = nullptr) {
        auto* renderer = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        return renderer;
    }

    static Canvas* MakeCanvas(const char* name = "Canvas") {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<RectTransform>();
        return root->AddComponent<Canvas>();
    }

    // An element of `size` reference units with its centre at `center` from the parent's centre.
    static RectTransform* MakeRect(const char* name, GameObject* parent, Vector2 center, Vector2 size) {
        auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return rt;
    }

    static Image* MakeImage(const char* name, GameObject* parent, Vector2 center, Vector2 size, Color color = Color::White()) {
        RectTransform* rt = MakeRect(name, parent, center, size);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // The drawn frame's pixel at screen point (x, y), y up from the bottom.
    static Color Pixel(int x, int y) {
        Frame::Render();
        const auto shot = Graphics::CaptureScreen();
        return shot->GetPixel(x, shot->height() - 1 - y);
    }
};

// Colours compare within a small rounding tolerance.
inline bool Near(Color a, Color b, int tolerance = 3) {
    auto close = [tolerance](int p, int q) { return std::abs(p - q) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

inline std::ostream& operator<<(std::ostream& out, Color c) { return out << c.ToHtml(); }
