// An 8-bit RGBA colour; as a tint it multiplies a picture, so white shows it as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
    // The same colour at another opacity.
    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

    // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> TryParseHtmlString(std::string_view text);
    // "#RRGGBBAA", as the driver reports colours.
    std::string ToHtml() const;
};
