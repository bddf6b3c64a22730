/*
 * Encodes the current frame by reading it from the top in bands into one reused buffer and passing
 * each on to PngRows.
 */
#include "platform/render/ScreenPng.h"

#include <algorithm>
#include <stdexcept>

#include "platform/io/Application.h"
#include "platform/render/Graphics.h"
#include "platform/render/PngRows.h"

namespace {
constexpr int BandRows = 64;
}

std::vector<std::uint8_t> ScreenPng::Encode() {
    const int width = Screen::width, height = Screen::height;
    if (width <= 0 || height <= 0) throw std::runtime_error("nothing is drawn: the screen has no size");
    PngRows png(width, height);
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * 3 * BandRows);
    for (int top = 0; top < height; top += BandRows) {
        // A screen 1000 rows high gives 15 full bands and a last one of 40 rows.
        const int rows = std::min(BandRows, height - top);
        Graphics::ReadScreenRows(top, rows, band.data(), width * 3);
        png.Write(band.data(), rows);
    }
    return png.Finish();
}
