// A 24-bit PNG written as its rows come, so that a picture larger than the screen never has to
// lie whole in memory. The browser build has no libpng and writes none.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class PngRows {
public:
    // Whether this build can write them (the browser build cannot).
    static bool Available();

    // zlib's level, -1 its default. Throws std::runtime_error when the encoder cannot start.
    PngRows(int width, int height, int level = -1);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // `count` rows of width x 3 bytes (red, green, blue), top first.
    void Write(const std::uint8_t* rows, int count);
    // The PNG's bytes, once every row was written.
    std::vector<std::uint8_t> Finish();

    struct Encoder;  // libpng's state and the bytes so far

private:
    std::unique_ptr<Encoder> encoder;
};
