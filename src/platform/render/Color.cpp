/*
 * Converts colours to and from hexadecimal text, two digits per channel.
 */
#include "platform/render/Color.h"

#include <charconv>
#include <cstdio>

std::optional<Color> Color::TryParseHtmlString(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the seven-character form comes out opaque.
    std::uint8_t parts[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const char* first = text.data() + 1 + i;
        auto [end, error] = std::from_chars(first, first + 2, parts[i / 2], 16);
        // Both digits must be consumed: "1G" stops after one and is refused.
        if (error != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::ToHtml() const {
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", r, g, b, a);
    return text;
}
