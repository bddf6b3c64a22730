// A picture in memory (the heavy part a sprite refers to), drawn through the current renderer.
// Rows run from the top, as in the PNG files.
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

    // Decodes PNG; the texture takes the picture's own size.
    // False, and the texture unchanged, when the bytes are no picture.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);
    // PNG bytes; an RGB24 texture gives a 24-bit PNG without alpha.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Copies the render texture's pixels (converted to this texture's format and size).
    void ReadPixels(RenderTexture& source);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    SDL_Texture* Native();
    SDL_Surface* surface() const { return pixels; }

private:
    void Replace(SDL_Surface* surface);
    void DropNative();

    SDL_Surface* pixels = nullptr;
    TextureFormat pixelFormat = TextureFormat::RGBA32;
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
