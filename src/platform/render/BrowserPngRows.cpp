/*
 * Collects the rows in an SDL surface as they arrive and encodes them all in Finish, through a
 * small in-memory writer. Write may be called many times, but the calls must add up to exactly the
 * picture's height before Finish will encode.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/render/PngRows.h"

// The browser's libraries carry no PNG encoder that takes rows, only SDL_image's (miniz) of
// whole pictures, which writes every PNG with alpha: the rows are held until the last one.
struct PngRows::Encoder {
    SDL_Surface* pixels = nullptr;
    // Rows received so far, which is also the index of the next row to fill.
    int written = 0;
    // Bytes of pixels in one row, without the padding a surface may add.
    std::size_t rowBytes = 0;
};

namespace {
// SDL_image writes through an RWops; this one grows a byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>& out) {
    // The writer only borrows `out`, which must outlive it. The position is an integer stored in a
    // pointer field, so no extra allocation is needed.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error(SDL_GetError());
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;  // write position
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        auto at = reinterpret_cast<std::intptr_t>(self->hidden.unknown.data2);
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? at : static_cast<Sint64>(bytes.size());
        // A position before the start is refused, but one past the end is allowed: the next write
        // fills the gap with zeros.
        if (base + offset < 0) return -1;
        self->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(base + offset));
        return base + offset;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto at = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(self->hidden.unknown.data2));
        const std::size_t length = size * count;
        // Grows only as far as needed, so writing after a seek back overwrites in place: with 10
        // bytes and position 8, writing 4 makes the size 12.
        if (bytes.size() < at + length) bytes.resize(at + length);
        std::memcpy(bytes.data() + at, data, length);
        self->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(at + length));
        // SDL expects the number of objects written, not of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        // Frees only the writer; the vector and its bytes stay with the caller.
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}
}

bool PngRows::Available() { return false; }

// The unnamed last parameter is ignored here. A format other than RGBA32 is stored as three bytes
// per pixel.
PngRows::PngRows(int width, int height, TextureFormat format, int) : encoder(std::make_unique<Encoder>()) {
    if (width <= 0 || height <= 0) throw std::runtime_error("a PNG needs at least one pixel");
    const bool alpha = format == TextureFormat::RGBA32;
    encoder->pixels =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!encoder->pixels) throw std::runtime_error(std::string("cannot start the PNG encoder: ") + SDL_GetError());
    encoder->rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
}

PngRows::~PngRows() { SDL_FreeSurface(encoder->pixels); }

void PngRows::Write(const std::uint8_t* rows, int count, int pitch) {
    Encoder& e = *encoder;
    if (count < 0 || e.written + count > e.pixels->h) throw std::runtime_error("more rows than the PNG has");
    if (pitch != 0 && static_cast<std::size_t>(pitch) < e.rowBytes) throw std::runtime_error("the rows overlap");
    // A pitch of 0 means the caller's rows are packed without gaps.
    const std::size_t stride = pitch ? static_cast<std::size_t>(pitch) : e.rowBytes;
    auto* to = static_cast<std::uint8_t*>(e.pixels->pixels);
    // Source and surface have separate strides: five RGB pixels take 15 bytes, but SDL pads the
    // surface row to 16. Advancing `written` with each row lets the next call continue where this
    // one stopped.
    for (int k = 0; k < count; ++k, ++e.written)
        std::memcpy(to + static_cast<std::size_t>(e.written) * static_cast<std::size_t>(e.pixels->pitch),
                    rows + static_cast<std::size_t>(k) * stride, e.rowBytes);
}

std::vector<std::uint8_t> PngRows::Finish() {
    Encoder& e = *encoder;
    if (e.written != e.pixels->h) throw std::runtime_error("the PNG is missing rows");
    std::vector<std::uint8_t> out;
    // The final 1 makes SDL_image close the writer, which frees it through the close callback, so
    // it must not be freed here as well.
    if (IMG_SavePNG_RW(e.pixels, VectorWriter(out), 1) != 0)
        throw std::runtime_error(std::string("cannot encode PNG: ") + IMG_GetError());
    return out;
}
