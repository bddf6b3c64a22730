// A picture a whole number of times the size of a frame, drawn band by band (each band draws the
// frame again through a Graphics::View) and encoded as a 24-bit PNG as the bands come, so that
// neither the picture nor its render target ever lies whole in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"

namespace BandedPicture {
constexpr int BandRows = 480;

struct Png {
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0;
};

// `draw` draws the frame of `frameSize` pixels into the current target, as it would draw it at
// 1x. Throws std::runtime_error when there is no renderer or the picture cannot be made.
Png Render(Vector2 frameSize, int scale, const std::function<void()>& draw, int bandRows = BandRows);
}
