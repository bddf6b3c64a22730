// RGBA pictures for the content tools: PNG load and save, tinting, compositing, trimming
// and area-averaged scaling. Pixels are straight (not premultiplied) 8-bit RGBA, rows top down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// "#rrggbb" or "#rrggbbaa"; throws on anything else.
Rgba ParseColour(const std::string& text);

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});

    static Image Load(const std::string& path);
    void Save(const std::string& path) const;

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Bounding box of the pixels that are not fully transparent; empty when there are none.
    Rect OpaqueBounds() const;
    Image Crop(const Rect& rect) const;
    Image Scaled(int newWidth, int newHeight) const;
    // Draws `top` multiplied by `tint` over this picture with its top-left corner at (x, y).
    void Draw(const Image& top, int x, int y, Rgba tint = {});
    // Makes this picture as transparent as `mask` (of the same size) is opaque.
    void Erase(const Image& mask);

private:
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
};
