// What the render module keeps while the engine runs: the device drawn on and what belongs to
// it. The sprite cache dies before the device, whose renderer its textures were made by.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSlots.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

class Camera;
class HdArt;

// The output's size and the screen area in it: a frame drawn for another shape is drawn anew.
struct Shape {
    int x = 0, y = 0, width = 0, height = 0, outputWidth = 0, outputHeight = 0;
    bool operator==(const Shape&) const = default;
};

struct Device {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless only
    bool owned = false;
    int generation = 0;
    SDL_Rect screen{0, 0, 1080, 1920};
    RenderTexture* target = nullptr;
    std::optional<Graphics::View> view;  // a band of a larger picture
    std::vector<SDL_Rect> clips;
    std::vector<DrawCall>* log = nullptr;
    // The targets, views and clips that BeginTexture interrupted.
    struct Interrupted {
        RenderTexture* target;
        std::optional<Graphics::View> view;
        std::vector<SDL_Rect> clips;
    };
    std::vector<Interrupted> interrupted;

    // Between BeginFrame and EndFrame the draws to the screen are held in `frame`; the first
    // `sent` of them reached the renderer already.
    bool recording = false;
    std::vector<DrawCall> frame;
    std::size_t sent = 0;
    Shape frameShape;
    // The last frame sent, whether the screen shows it (nothing drew on it since) and whether
    // the renderer's output holds it too (a window's is lost once presented).
    std::vector<DrawCall> shown;
    Shape shownShape;
    bool displayed = false, inOutput = false;
    bool boundElsewhere = false;  // a held frame's renderer is drawing into a texture
    bool skipUnchanged = true;
    Graphics::FrameCounts counts;
};

struct FontState {
    std::string path;
    TTF_Font* font = nullptr;
    int size = 0;
};

struct CachedSprite {
    std::shared_ptr<Sprite> sprite;
    std::uint64_t lastLoad = 0;  // when it was last asked for, so the unused can go oldest first
};

struct RenderState {
    static RenderState& Get() { return EngineSlots::Running(EngineSlots::render); }

    Device device;
    FontState font;
    std::unique_ptr<Texture2D> white;  // painted on first use
    std::map<std::string, CachedSprite, std::less<>> sprites;
    std::uint64_t spriteLoads = 0;
    std::vector<std::string> sortingLayers = {"Background", "Default", "Skin", "Arm", "Foreground"};
    std::vector<Camera*> cameras;  // the enabled ones
    HdArt* hdArt = nullptr;        // the art a save is drawing at its high resolution
};
