// The current frame as the bytes of a PNG file, for the driver's screenshots.
#pragma once

#include <cstdint>
#include <vector>

namespace ScreenPng {
// Read and compressed a band of rows at a time, so that no copy of the whole screen is made
// beside the screen itself (the browser's encoder holds the rows until the last band).
std::vector<std::uint8_t> Encode();
}
