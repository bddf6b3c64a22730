// A PNG of 24-bit (RGB) or 32-bit (RGBA) pixels written as its rows come, so that a picture larger
// than the screen never has to lie whole in memory. The browser build has no libpng: there it
// holds the rows and encodes them whole once the last one came.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"

class PngRows {
public:
    // Whether this build writes the rows as they come (the browser build holds them all).
    static bool Available();

    // zlib's level, -1 its default. Throws std::runtime_error when the encoder cannot start.
    PngRows(int width, int height, TextureFormat format = TextureFormat::RGB24, int level = -1);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // `count` rows, top first, `pitch` bytes apart (0: width x 3 or 4, packed), each red,
    // green, blue (and alpha) byte by byte.
    void Write(const std::uint8_t* rows, int count, int pitch = 0);
    // The PNG's bytes, once every row was written.
    std::vector<std::uint8_t> Finish();

    struct Encoder;  // the encoder's state and the bytes so far

private:
    std::unique_ptr<Encoder> encoder;
};
