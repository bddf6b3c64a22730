// How alike two pictures of one size are: the share of pixels within `tolerance` of each other
// in every colour channel.
#pragma once

#include <cstdlib>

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
