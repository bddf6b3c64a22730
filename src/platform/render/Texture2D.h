// A picture (the heavy part a sprite refers to), drawn through the current renderer. Rows run
// from the top, as in the PNG files. A texture loaded from PNG reads only the header at load;
// its first draw decodes the pixels once, straight into the renderer's copy, and the texture
// keeps none of its own (as sf::Texture keeps no sf::Image). Reading pixels decodes the PNG
// again and keeps them; a new renderer decodes it again too. A PNG that does not decode is
// logged once and draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

    // Takes a PNG and the size its header declares; nothing is decoded yet. False, and the
    // texture unchanged, when the bytes are no PNG or declare a side above MaxSide.
    bool LoadImage(std::vector<std::uint8_t> bytes);
    // The same for a PNG file, of which only the header is read; the texture keeps the path, not
    // the bytes, and reads the file again whenever it decodes. False when the file cannot be read.
    bool LoadImageFile(const std::string& path);
    // Scales the picture down, keeping its proportions, until it fits in maxWidth x maxHeight;
    // one that fits already stays as it is, and so does one that does not decode.
    void ShrinkToFit(int maxWidth, int maxHeight);
    // PNG bytes; an RGB24 texture gives a 24-bit PNG without alpha.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Copies the render texture's pixels (converted to this texture's format and size).
    void ReadPixels(RenderTexture& source);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // The renderer's copy, made on first use; null when there is no renderer or nothing to draw.
    SDL_Texture* Native();
    // A texture made straight from the surface (consumed) for the current renderer, which keeps
    // the only copy, as a text's picture is: it reads as clear, and a later renderer gets
    // nothing from it (its owner makes it again). Null when the renderer refuses it.
    static std::unique_ptr<Texture2D> ForRenderer(SDL_Surface* surface);
    // The pixels for writing in place; the texture keeps them from then on.
    SDL_Surface* surface();
    // Whether the pixels are held in memory now (a drawn PNG texture holds none).
    bool holdsPixels() const { return pixels != nullptr; }
    // Whether the renderer holds the picture now (it is given to it at its first draw).
    bool uploaded() const;
    // Whether the renderer's copy has no alpha (a picture without it): drawn untinted, it is copied, not blended.
    bool isOpaque() const { return opaque; }
    // Whether the PNG bytes are held (a texture loaded from a file holds only the path).
    bool holdsPng() const { return !encoded.empty(); }
    // Changes whenever the pixels may have: what was drawn from the texture is out of date. No
    // two textures ever share one, so a texture made where another was freed differs from it.
    std::uint64_t revision() const { return changes; }
    // The file the picture was loaded from, empty for any other.
    const std::string& file() const { return pngFile; }

    // A revision no texture had before.
    static std::uint64_t NewRevision();

private:
    Texture2D() = default;
    void Replace(SDL_Surface* surface);
    void Forget();
    void DropNative();
    bool FromPng() const { return !encoded.empty() || !pngFile.empty(); }
    // The PNG decoded, in its own format; null (logged once) when it does not decode.
    SDL_Surface* Decode() const;
    SDL_Surface* Pixels() const;

    mutable SDL_Surface* pixels = nullptr;  // null while the PNG is the only copy
    std::vector<std::uint8_t> encoded;      // the PNG the pixels came from, while they are unchanged
    std::string pngFile;                    // or the file holding it
    mutable bool undecodable = false;
    bool opaque = false;
    std::uint64_t changes = NewRevision();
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
    // As a texture's; changes whenever it becomes a target to draw into.
    std::uint64_t revision() const { return changes; }
    void Redrawing() { changes = Texture2D::NewRevision(); }

private:
    int w, h;
    SDL_Texture* native = nullptr;
    int nativeGeneration = -1;
    std::uint64_t changes = Texture2D::NewRevision();
};
