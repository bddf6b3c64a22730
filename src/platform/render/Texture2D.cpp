/*
 * Holds a picture in up to three forms: the PNG it came from (bytes or a file path), decoded
 * pixels, and the renderer's texture. Loading reads just the PNG's header; decoding waits until
 * pixels are read or the picture is drawn, and drawing keeps no decoded copy when a PNG can make
 * it again. Changes to the picture go through Forget, which drops the stale forms and takes a new
 * revision. A renderer texture is valid only in the Graphics generation it was made in, so
 * generations are compared before one is used or destroyed. RenderTexture follows the same rule.
 */
#include "platform/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/render/Graphics.h"
#include "platform/render/PngRows.h"

namespace {
// Both formats fix the byte order in memory, red first, whatever the machine's endianness;
// GetPixel and SetPixel index bytes on that basis.
Uint32 SdlFormat(TextureFormat format) { return format == TextureFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32; }

SDL_Surface* NewSurface(int width, int height, TextureFormat format) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SdlFormat(format));
    if (!surface) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    return surface;
}

constexpr std::size_t PngHeaderBytes = 24;  // the signature and the first chunk's size, type and the picture's size

// The size the PNG declares in its header (its first chunk, IHDR), read before anything is decoded.
bool ReadHeader(const std::uint8_t* png, std::size_t size, int& width, int& height) {
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < PngHeaderBytes || std::memcmp(png, Signature, sizeof Signature) != 0 || std::memcmp(png + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256.
    const auto word = [png](std::size_t at) {
        return std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 | std::uint32_t{png[at + 2]} << 8 | png[at + 3];
    };
    const std::uint32_t w = word(16), h = word(20);
    // Compared while unsigned, so a huge value cannot turn negative in the casts and slip through.
    if (w == 0 || h == 0 || w > Texture2D::MaxSide || h > Texture2D::MaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

SDL_Surface* DecodePng(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // Only the PNG decoder: bytes that merely look like another format (an SVG, say) never
    // reach that format's decoder, which leaks on broken input.
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    // The loader leaves the stream open. The stream only borrows `bytes`, so closing it frees
    // nothing of the caller's.
    SDL_RWclose(rw);
    return decoded;
}

// The surface in `format`; the one passed in is consumed.
SDL_Surface* Converted(SDL_Surface* surface, Uint32 format) {
    if (surface->format->format == format) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    // Freed before the failure check, so the caller no longer owns the surface even when this
    // throws.
    SDL_FreeSurface(surface);
    if (!converted) throw std::runtime_error(std::string("cannot convert a picture: ") + SDL_GetError());
    return converted;
}

// The format a texture of these pixels takes: their own when the renderer draws from it (nothing
// to convert), else the renderer's first with alpha as theirs has or has not.
Uint32 NativeFormat(SDL_Renderer* renderer, const SDL_Surface& pixels) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return SDL_PIXELFORMAT_ARGB8888;
    const bool alpha = pixels.format->Amask != 0;
    Uint32 best = SDL_PIXELFORMAT_UNKNOWN;
    // Walking backwards lets the earliest suitable format win by overwriting later ones. For a
    // picture without alpha and the list ARGB8888, RGB888, YV12: YV12 is skipped as a YUV format,
    // RGB888 is taken, and ARGB8888 does not replace it.
    for (Uint32 i = info.num_texture_formats; i-- > 0;) {
        const Uint32 format = info.texture_formats[i];
        if (format == pixels.format->format) return format;
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && (SDL_ISPIXELFORMAT_ALPHA(format) == alpha || best == SDL_PIXELFORMAT_UNKNOWN))
            best = format;
    }
    return best != SDL_PIXELFORMAT_UNKNOWN ? best : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

// A static texture holding the surface's pixels; null when the renderer refuses it.
SDL_Texture* Upload(SDL_Renderer* renderer, const SDL_Surface& surface) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, surface.format->format, SDL_TEXTUREACCESS_STATIC, surface.w, surface.h);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : pixelFormat(format), w(width), h(height) {
    pixels = NewSurface(width, height, format);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 0, 0));
}

Texture2D::Texture2D(SDL_Surface* surface) {
    if (!surface) throw std::invalid_argument("no surface for the texture");
    Replace(surface);
}

Texture2D::~Texture2D() {
    DropNative();
    SDL_FreeSurface(pixels);
}

int Texture2D::width() const { return w; }
int Texture2D::height() const { return h; }

void Texture2D::Replace(SDL_Surface* surface) {
    // Converted before Forget, so a failed conversion throws with the old picture still whole.
    SDL_Surface* converted = Converted(surface, SdlFormat(pixelFormat));
    Forget();
    pixels = converted;
    w = pixels->w;
    h = pixels->h;
}

// Drops every copy of the picture: pixels, PNG and the renderer's.
void Texture2D::Forget() {
    // Size and format stay as they were; a caller bringing another picture sets them afterwards. A
    // caller that wants to keep the pixels must clear the member first, as surface() does.
    SDL_FreeSurface(pixels);
    pixels = nullptr;
    encoded.clear();
    pngFile.clear();
    undecodable = false;
    changes = NewRevision();
    DropNative();
}

SDL_Surface* Texture2D::Decode() const {
    // A failure is remembered until Forget, so a bad picture is read and logged once, not on every
    // draw.
    if (undecodable) return nullptr;
    const std::string origin = pngFile.empty() ? "a picture in memory" : "picture " + pngFile;
    SDL_Surface* decoded = nullptr;
    try {
        decoded = DecodePng(pngFile.empty() ? encoded : File::ReadAllBytes(pngFile));
    } catch (const IOError& error) {
        Debug::LogError(origin + " cannot be read again, so it is drawn empty: " + error.what());
        undecodable = true;
        return nullptr;
    }
    // The size from the header is already in use, in sprites' rectangles for one, so a file since
    // replaced by one of another size counts as damaged.
    if (decoded && (decoded->w != w || decoded->h != h)) {
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    if (!decoded) {
        Debug::LogError(origin + " is a damaged PNG, so it is drawn empty");
        undecodable = true;
    }
    return decoded;
}

// Decodes on first need and keeps the result; null when the PNG cannot be decoded. The surface
// stays the texture's, and an upload by Native frees it if there is a PNG to make it from again.
SDL_Surface* Texture2D::Pixels() const {
    if (!pixels && FromPng())
        if (SDL_Surface* decoded = Decode()) pixels = Converted(decoded, SdlFormat(pixelFormat));
    return pixels;
}

// For writing: the PNG and the renderer's copy go, and an undecodable picture becomes a blank one
// of the same size. Fetch the surface anew for each round of edits, since writes through an older
// pointer do not reach a texture that Native uploaded in between.
SDL_Surface* Texture2D::surface() {
    SDL_Surface* own = Pixels();
    pixels = nullptr;  // kept by `own` through Forget
    Forget();          // the pixels are about to differ from the PNG
    pixels = own ? own : NewSurface(w, h, pixelFormat);
    if (!own) SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 0, 0));
    return pixels;
}

// Only the header is checked, so damage further on shows at the first decode. On false the old
// picture is kept.
bool Texture2D::LoadImage(std::vector<std::uint8_t> bytes) {
    int width = 0, height = 0;
    if (!ReadHeader(bytes.data(), bytes.size(), width, height)) return false;
    Forget();
    pixelFormat = TextureFormat::RGBA32;
    w = width;
    h = height;
    encoded = std::move(bytes);
    return true;
}

// Reads 24 bytes and remembers the path, so the file must stay in place: each later decode reads
// it again. A shorter file fails in ReadHeader.
bool Texture2D::LoadImageFile(const std::string& path) {
    std::uint8_t header[PngHeaderBytes];
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const std::size_t read = SDL_RWread(rw, header, 1, sizeof header);
    SDL_RWclose(rw);
    int width = 0, height = 0;
    if (!ReadHeader(header, read, width, height)) return false;
    Forget();
    pixelFormat = TextureFormat::RGBA32;
    w = width;
    h = height;
    pngFile = path;
    return true;
}

void Texture2D::ShrinkToFit(int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0) throw std::invalid_argument("a picture cannot shrink to nothing");
    if (w <= maxWidth && h <= maxHeight) return;
    SDL_Surface* own = Pixels();
    if (!own) return;
    // The smaller ratio keeps the proportions: 400 by 100 into 100 by 100 gives 0.25, so 100 by
    // 25. At least one pixel remains a side, where 1000 by 1 at 0.1 would round to a height of 0.
    const double scale = std::min(static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h);
    const int width = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(h * scale)));
    SDL_Surface* shrunk = NewSurface(width, height, pixelFormat);
    // Linear filtering takes four bytes a pixel only.
    const int status = pixelFormat == TextureFormat::RGBA32 ? SDL_SoftStretchLinear(own, nullptr, shrunk, nullptr)
                                                            : SDL_SoftStretch(own, nullptr, shrunk, nullptr);
    if (status != 0) {
        SDL_FreeSurface(shrunk);
        throw std::runtime_error(std::string("cannot scale a picture: ") + SDL_GetError());
    }
    Replace(shrunk);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    SDL_Surface* own = Pixels();
    if (!own) throw std::runtime_error("a damaged picture cannot be encoded");
    // Both formats hold their bytes in the PNG's order, red first.
    PngRows png(w, h, pixelFormat);
    // Rows may be padded, so the pitch goes along: an RGB24 row of 3 pixels is 9 bytes, but SDL's
    // pitch for it is 12.
    png.Write(static_cast<const std::uint8_t*>(own->pixels), h, own->pitch);
    return png.Finish();
}

void Texture2D::ReadPixels(RenderTexture& source) {
    SDL_Renderer* renderer = Graphics::renderer();
    if (!renderer) throw std::runtime_error("no renderer to read pixels from");
    SDL_Surface* read = NewSurface(source.width(), source.height(), pixelFormat);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, source.Native());
    const int status = SDL_RenderReadPixels(renderer, nullptr, SdlFormat(pixelFormat), read->pixels, read->pitch);
    // Restored before the status check, so a failed read does not leave drawing aimed at `source`.
    // The old picture also survives, as the pixels went into a new surface.
    SDL_SetRenderTarget(renderer, previous);
    if (status != 0) {
        SDL_FreeSurface(read);
        throw std::runtime_error(std::string("cannot read pixels: ") + SDL_GetError());
    }
    Forget();
    pixels = read;
    w = read->w;
    h = read->h;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::Clear();
    const SDL_Surface* own = Pixels();
    if (!own) return Color::Clear();
    const auto* row = static_cast<const std::uint8_t*>(own->pixels) + y * own->pitch;
    const std::uint8_t* p = row + x * own->format->BytesPerPixel;
    if (pixelFormat == TextureFormat::RGB24) return {p[0], p[1], p[2], 255};
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    // Each call drops the renderer's copy and takes a new revision, so many pixels are cheaper to
    // write through one surface() call.
    SDL_Surface* own = surface();
    auto* p = static_cast<std::uint8_t*>(own->pixels) + y * own->pitch + x * own->format->BytesPerPixel;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    if (pixelFormat == TextureFormat::RGBA32) p[3] = color.a;
}

SDL_Texture* Texture2D::Native() {
    if (native && nativeGeneration == Graphics::generation()) return native;
    native = nullptr;  // a texture of an earlier renderer went with it
    SDL_Renderer* renderer = Graphics::renderer();
    if (!renderer) return nullptr;
    if (pixels) {
        // Uploaded from a copy, since edited pixels have no PNG behind them and must outlive the
        // upload.
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, NativeFormat(renderer, *pixels), 0);
        if (!copy) return nullptr;
        native = Upload(renderer, *copy);
        opaque = !SDL_ISPIXELFORMAT_ALPHA(copy->format->format);
        SDL_FreeSurface(copy);
        // Pixels decoded for a read go now the renderer has its own; the PNG can make them again.
        if (FromPng()) {
            SDL_FreeSurface(pixels);
            pixels = nullptr;
        }
    } else if (SDL_Surface* decoded = FromPng() ? Decode() : nullptr) {
        // Decoded once, converted in place of the decoded copy, then freed: the renderer keeps the only one.
        SDL_Surface* converted = Converted(decoded, NativeFormat(renderer, *decoded));
        native = Upload(renderer, *converted);
        opaque = !SDL_ISPIXELFORMAT_ALPHA(converted->format->format);
        SDL_FreeSurface(converted);
    }
    // Stamped only on success; after a failed upload the next call tries again.
    if (native) nativeGeneration = Graphics::generation();
    return native;
}

bool Texture2D::uploaded() const { return native && nativeGeneration == Graphics::generation(); }

// Consumes the surface and keeps only the renderer's texture, so no pixels are left to rebuild it
// from once the renderer is replaced. Null without a renderer or when the upload fails.
std::unique_ptr<Texture2D> Texture2D::ForRenderer(SDL_Surface* surface) {
    if (!surface) throw std::invalid_argument("no surface for the texture");
    std::unique_ptr<Texture2D> texture(new Texture2D());
    texture->w = surface->w;
    texture->h = surface->h;
    SDL_Renderer* renderer = Graphics::renderer();
    SDL_Surface* converted = renderer ? Converted(surface, NativeFormat(renderer, *surface)) : surface;
    texture->native = renderer ? Upload(renderer, *converted) : nullptr;
    texture->opaque = !SDL_ISPIXELFORMAT_ALPHA(converted->format->format);
    SDL_FreeSurface(converted);
    if (!texture->native) return nullptr;
    texture->nativeGeneration = Graphics::generation();
    return texture;
}

// One counter serves all textures, so two different pictures do not share a revision.
std::uint64_t Texture2D::NewRevision() {
    static std::uint64_t last = 0;
    return ++last;
}

void Texture2D::DropNative() {
    // A texture of an earlier generation was destroyed with its renderer, so destroying it again
    // would touch freed memory.
    if (native && nativeGeneration == Graphics::generation()) {
        Graphics::Changing(native);
        SDL_DestroyTexture(native);
    }
    native = nullptr;
}

RenderTexture::RenderTexture(int width, int height) : w(width), h(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render texture needs a positive size");
}

RenderTexture::~RenderTexture() {
    if (native && nativeGeneration == Graphics::generation()) {
        Graphics::Changing(native);
        SDL_DestroyTexture(native);
    }
}

// Made on first use and again for each new renderer, without what was drawn into the earlier one.
// Unlike Texture2D::Native, it throws instead of returning null.
SDL_Texture* RenderTexture::Native() {
    if (native && nativeGeneration == Graphics::generation()) return native;
    native = nullptr;
    SDL_Renderer* renderer = Graphics::renderer();
    if (!renderer) throw std::runtime_error("no renderer for a render texture");
    native = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!native) throw std::runtime_error(std::string("cannot make a render texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    nativeGeneration = Graphics::generation();
    Redrawing();
    return native;
}
