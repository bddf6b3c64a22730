#include "platform/render/ScreenPng.h"

#include <new>
#include <stdexcept>
#include <string>

#include "platform/io/Application.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"

#ifdef __EMSCRIPTEN__
// The browser build has no libpng, only SDL_image's own encoder of whole pictures.
std::vector<std::uint8_t> ScreenPng::Encode() { return Graphics::CaptureScreen()->EncodeToPNG(); }
#else
#include <png.h>

namespace {
constexpr int BandRows = 64;

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> out;
    std::string error;
    ~Writer() { png_destroy_write_struct(&png, &info); }
};

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto& out = static_cast<Writer*>(png_get_io_ptr(png))->out;
    bool full = false;
    try {
        out.insert(out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;  // an exception cannot cross libpng's frames
    }
    if (full) png_error(png, "out of memory");
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
    static_cast<Writer*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Only plain data lives in the frame that libpng may jump out of.
bool WriteRows(Writer& w, int width, int height, std::vector<std::uint8_t>& band) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_set_write_fn(w.png, &w, Append, nullptr);
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.png, w.info);
    const int pitch = width * 3;
    for (int top = 0; top < height; top += BandRows) {
        const int rows = height - top < BandRows ? height - top : BandRows;
        Graphics::ReadScreenRows(top, rows, band.data(), pitch);
        for (int y = 0; y < rows; ++y) png_write_row(w.png, band.data() + static_cast<std::size_t>(y) * pitch);
    }
    png_write_end(w.png, nullptr);
    return true;
}
}

std::vector<std::uint8_t> ScreenPng::Encode() {
    const int width = Screen::width, height = Screen::height;
    if (width <= 0 || height <= 0) throw std::runtime_error("nothing is drawn: the screen has no size");
    Writer w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, Fail, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.info) throw std::runtime_error("cannot encode PNG: out of memory");
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * 3 * BandRows);
    if (!WriteRows(w, width, height, band)) throw std::runtime_error("cannot encode PNG: " + w.error);
    return std::move(w.out);
}
#endif
