/*
 * Holds the pixel work behind the content tools: decoding and encoding PNG through SDL surfaces,
 * measuring, cropping, resampling and blending. Pixels live in one row-by-row vector, and SDL
 * surfaces exist only inside Load and Save. Crop and Scaled return new images, while Draw and
 * Erase change the picture they are called on. Wherever colours are averaged or blended they are
 * weighted by alpha first and divided by the resulting alpha afterwards, because storage is not
 * premultiplied.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

Rgba ParseColour(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') throw std::runtime_error("bad colour '" + text + "'");
    // Reads two hex digits at the given offset: "#ff8000" gives 255, 128, 0, and alpha 255 because
    // the text has no fourth pair.
    auto channel = [&](size_t at) { return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : uint8_t(255)};
}

Image::Image(int width, int height, Rgba fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

Image Image::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
    // RGBA32 means the bytes lie in memory as r, g, b, a on either endianness, which the indexing
    // below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert " + path);
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, not w * 4, because a surface may pad its rows.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) image.At(x, y) = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_FreeSurface(rgba);
    return image;
}

void Image::Save(const std::string& path) const {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    // SDL wants a writable pointer and the surface borrows this memory instead of copying it, so
    // the vector must outlive the surface.
    std::vector<Rgba> copy = pixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error("cannot make a surface for " + path);
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

Rect Image::OpaqueBounds() const {
    // The box starts inside out, so right stays -1 when no pixel has alpha. Edges are inclusive,
    // hence the + 1: columns 3 to 5 give a width of 3.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y).a != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

Image Image::Crop(const Rect& rect) const {
    Image out(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y)
        for (int x = 0; x < rect.w; ++x) {
            // Parts of the rectangle outside the picture stay transparent in the result.
            const int sx = rect.x + x, sy = rect.y + y;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height) out.At(x, y) = At(sx, sy);
        }
    return out;
}

// Bilinear when growing, area averaging when shrinking; both in premultiplied alpha so that
// transparent edges do not darken.
Image Image::Scaled(int newWidth, int newHeight) const {
    Image out(newWidth, newHeight);
    // Growth in either direction sends both axes through the bilinear branch.
    if (newWidth > width || newHeight > height) {
        for (int y = 0; y < newHeight; ++y)
            for (int x = 0; x < newWidth; ++x) {
                // Maps pixel centres, not corners. From width 2 to 4, x = 1 lands at 0.25 and
                // takes 75% of column 0 and 25% of column 1; x = 0 lands at -0.25 and is clamped
                // to 0.
                const double fx = std::clamp((x + 0.5) * width / newWidth - 0.5, 0.0, width - 1.0);
                const double fy = std::clamp((y + 0.5) * height / newHeight - 0.5, 0.0, height - 1.0);
                const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
                const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
                const double tx = fx - x0, ty = fy - y0;
                double r = 0, g = 0, b = 0, a = 0;
                const std::pair<const Rgba*, double> taps[] = {{&At(x0, y0), (1 - tx) * (1 - ty)},
                                                               {&At(x1, y0), tx * (1 - ty)},
                                                               {&At(x0, y1), (1 - tx) * ty},
                                                               {&At(x1, y1), tx * ty}};
                for (const auto& [p, w] : taps) {
                    const double pa = p->a / 255.0 * w;
                    r += p->r * pa;
                    g += p->g * pa;
                    b += p->b * pa;
                    a += pa;
                }
                // With zero total alpha there is no colour to recover and the division would fail,
                // so the pixel keeps its transparent fill.
                if (a > 0)
                    out.At(x, y) = {static_cast<uint8_t>(std::lround(r / a)), static_cast<uint8_t>(std::lround(g / a)),
                                    static_cast<uint8_t>(std::lround(b / a)), static_cast<uint8_t>(std::lround(a * 255))};
            }
        return out;
    }
    // Each target pixel covers a box of sx by sy source pixels, and partly covered ones count by
    // their overlap. From width 5 to 2, sx is 2.5, so x = 0 takes columns 0 and 1 whole and half
    // of column 2.
    const double sx = static_cast<double>(width) / newWidth, sy = static_cast<double>(height) / newHeight;
    for (int y = 0; y < newHeight; ++y) {
        for (int x = 0; x < newWidth; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int py = static_cast<int>(y0); py < std::min(height, static_cast<int>(std::ceil(y1))); ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                for (int px = static_cast<int>(x0); px < std::min(width, static_cast<int>(std::ceil(x1))); ++px) {
                    const double w = wy * (std::min<double>(px + 1, x1) - std::max<double>(px, x0));
                    const Rgba& p = At(px, py);
                    const double pa = p.a / 255.0 * w;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    // Transparent pixels add to area but not to a, which lowers the resulting
                    // alpha without pulling the colour towards theirs.
                    area += w;
                }
            }
            if (a <= 0 || area <= 0) continue;
            out.At(x, y) = {static_cast<uint8_t>(std::lround(r / a)), static_cast<uint8_t>(std::lround(g / a)),
                            static_cast<uint8_t>(std::lround(b / a)),
                            static_cast<uint8_t>(std::lround(std::min(255.0, a / area * 255.0)))};
        }
    }
    return out;
}

void Image::Draw(const Image& top, int ox, int oy, Rgba tint) {
    for (int y = 0; y < top.height; ++y) {
        const int dy = oy + y;
        // Clipping per row and column lets callers pass negative offsets or pictures that overhang
        // the edge.
        if (dy < 0 || dy >= height) continue;
        for (int x = 0; x < top.width; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= width) continue;
            const Rgba& s = top.At(x, y);
            const double sa = s.a / 255.0 * tint.a / 255.0;
            if (sa <= 0) continue;
            Rgba& d = At(dx, dy);
            const double da = d.a / 255.0;
            // Source-over blending; oa is above zero because sa is, so mix can divide by it.
            // Source 200 with tint 128 becomes about 100.4, and at sa 0.2 over an opaque 50 the
            // result is 60.
            const double oa = sa + da * (1 - sa);
            auto mix = [&](uint8_t sc, uint8_t tc, uint8_t dc) {
                const double src = sc * tc / 255.0;
                return static_cast<uint8_t>(std::lround((src * sa + dc * da * (1 - sa)) / oa));
            };
            d = {mix(s.r, tint.r, d.r), mix(s.g, tint.g, d.g), mix(s.b, tint.b, d.b),
                 static_cast<uint8_t>(std::lround(oa * 255))};
        }
    }
}

// Pairs pixels by flat index, so both pictures need the same width and height. Alpha 200 under
// mask alpha 51 becomes 200 * 204 / 255 = 160; colours stay as they are.
void Image::Erase(const Image& mask) {
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i].a = static_cast<uint8_t>(std::lround(pixels[i].a * (255 - mask.pixels[i].a) / 255.0));
}
