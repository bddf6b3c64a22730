// Contrast of two colours as the web's accessibility guidelines measure it: 1 (the same
// brightness) to 21 (black on white).
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/render/Color.h"

inline double Luminance(const Color& c) {
    const auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
