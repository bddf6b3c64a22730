/*
 * Passes rows to libpng and gathers the compressed bytes in memory. The constructor writes the
 * header, Write takes the rows from the top down and counts them, and Finish closes the PNG and
 * hands the bytes over. libpng delivers its output through Append and its errors through Failed,
 * which jumps back into the member function at work, where the error becomes a std::runtime_error.
 */
#include "platform/render/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <stdexcept>
#include <string>

struct PngRows::Encoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0, written = 0;
    std::size_t rowBytes = 0;
    std::string error;
};

namespace {
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* encoder = static_cast<PngRows::Encoder*>(png_get_io_ptr(png));
    bool full = false;
    try {
        encoder->bytes.insert(encoder->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;  // an exception cannot cross libpng's frames
    }
    // Raised only after the handler has ended, because png_error does not return: its jump would
    // otherwise leave the caught exception unfinished.
    if (full) png_error(png, "out of memory");
}

// The bytes go straight into a vector, so there is nothing to flush.
void Flush(png_structp) {}

// libpng reports by a long jump back into the call that failed, which then throws.
void Failed(png_structp png, png_const_charp message) {
    static_cast<PngRows::Encoder*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void Warned(png_structp, png_const_charp) {}
}

bool PngRows::Available() { return true; }

PngRows::PngRows(int width, int height, TextureFormat format, int level) : encoder(std::make_unique<Encoder>()) {
    if (width <= 0 || height <= 0) throw std::runtime_error("a PNG needs at least one pixel");
    Encoder& e = *encoder;
    e.width = width;
    e.height = height;
    const bool alpha = format == TextureFormat::RGBA32;
    e.rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, Failed, Warned);
    if (e.png) e.info = png_create_info_struct(e.png);
    // Reached at once when a struct could not be made, or by a jump from the calls below. The
    // destructor does not run for a constructor that throws, so the structs are freed here.
    if (!e.info || setjmp(png_jmpbuf(e.png))) {
        png_destroy_write_struct(&e.png, &e.info);
        throw std::runtime_error("cannot start the PNG encoder: " + e.error);
    }
    png_set_write_fn(e.png, &e, Append, Flush);
    png_set_compression_level(e.png, level);
    png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
}

PngRows::~PngRows() { png_destroy_write_struct(&encoder->png, &encoder->info); }

void PngRows::Write(const std::uint8_t* rows, int count, int pitch) {
    Encoder& e = *encoder;
    if (count < 0 || e.written + count > e.height) throw std::runtime_error("more rows than the PNG has");
    // A row of 100 RGB pixels takes 300 bytes, so a pitch of 300 or more passes, as does 0 for
    // packed rows; a negative one turns huge in the cast and is caught by neither check.
    if (pitch != 0 && static_cast<std::size_t>(pitch) < e.rowBytes) throw std::runtime_error("the rows overlap");
    // Set anew in each call: the jump point of an earlier call belongs to a function that has
    // returned.
    if (setjmp(png_jmpbuf(e.png))) throw std::runtime_error("cannot encode PNG: " + e.error);
    const std::size_t stride = pitch ? static_cast<std::size_t>(pitch) : e.rowBytes;
    for (int k = 0; k < count; ++k) png_write_row(e.png, rows + static_cast<std::size_t>(k) * stride);
    e.written += count;
}

std::vector<std::uint8_t> PngRows::Finish() {
    Encoder& e = *encoder;
    if (e.written != e.height) throw std::runtime_error("the PNG is missing rows");
    if (setjmp(png_jmpbuf(e.png))) throw std::runtime_error("cannot encode PNG: " + e.error);
    png_write_end(e.png, e.info);
    // The bytes are moved out, so this is the encoder's last call.
    return std::move(e.bytes);
}
