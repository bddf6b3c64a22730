// A picture in memory (the heavy part a sprite refers to), drawn through the current renderer.
// Rows run from the top, as in the PNG files. A texture loaded from PNG keeps the PNG, not its
// pixels: drawing decodes it for the renderer, which keeps its own copy; reading pixels decodes it again.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Color.h"

struct SDL_Surface;
struct SDL_Texture;
class RenderTexture;

enum class TextureFormat { RGBA32, RGB24 };

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // Takes ownership of the surface.
    explicit Texture2D(SDL_Surface* surface);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const;
    int height() const;
    TextureFormat format() const { return pixelFormat; }

    // The largest side a picture may declare; a larger one is refused before it is decoded.
    static constexpr int MaxSide = 8192;

    // Decodes PNG; the texture takes the picture's own size. False, and the texture unchanged,
    // when the bytes are no picture or declare a side above MaxSide.
    bool LoadImage(std::vector<std::uint8_t> bytes);
    // Scales the picture down, keeping its proportions, until it fits in maxWidth x maxHeight;
    // one that fits already stays as it is.
    void ShrinkToFit(int maxWidth, int maxHeight);
    // PNG bytes; an RGB24 texture gives a 24-bit PNG without alpha.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Copies the render texture's pixels (converted to this texture's format and size).
    void ReadPixels(RenderTexture& source);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    SDL_Texture* Native();
    // The pixels for writing in place; the texture keeps them from then on.
    SDL_Surface* surface();
    // Whether the pixels are held in memory now (a drawn PNG texture holds none).
    bool holdsPixels() const { return pixels != nullptr; }

private:
    void Replace(SDL_Surface* surface);
    void DropNative();
    SDL_Surface* Pixels() const;

    mutable SDL_Surface* pixels = nullptr;  // null when `encoded` is the only copy
    std::vector<std::uint8_t> encoded;      // the PNG the pixels came from, while they are unchanged
    TextureFormat pixelFormat = TextureFormat::RGBA32;
    int w = 0, h = 0;
    SDL_Texture* native = nullptr;
    int nativeGeneration = -1;
};

// A texture a camera renders into.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    SDL_Texture* Native();

private:
    int w, h;
    SDL_Texture* native = nullptr;
    int nativeGeneration = -1;
};
