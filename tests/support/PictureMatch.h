// Comparing pictures: how alike two of one size are (the share of pixels within `tolerance` of
// each other in every colour channel), a picture at half its size, PNG bytes decoded.
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"

inline double AlikeShare(const Texture2D& a, const Texture2D& b, int tolerance = 8) {
    int alike = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            alike += std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
        }
    return static_cast<double>(alike) / (a.width() * a.height());
}

// Each 2 x 2 block averaged: what a picture at twice the size shows at 1x.
inline std::shared_ptr<Texture2D> Halved(const Texture2D& picture) {
    auto half = std::make_shared<Texture2D>(picture.width() / 2, picture.height() / 2);
    for (int y = 0; y < half->height(); ++y)
        for (int x = 0; x < half->width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const Color c = picture.GetPixel(2 * x + k % 2, 2 * y + k / 2);
                r += c.r, g += c.g, b += c.b;
            }
            half->SetPixel(
                x, y,
                {static_cast<std::uint8_t>(r / 4), static_cast<std::uint8_t>(g / 4), static_cast<std::uint8_t>(b / 4), 255});
        }
    return half;
}

// Null when the bytes are no PNG.
inline std::shared_ptr<Texture2D> DecodedPng(const std::vector<std::uint8_t>& png) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    return surface ? std::make_shared<Texture2D>(surface) : nullptr;
}
