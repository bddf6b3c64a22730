#include "platform/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/io/Application.h"

namespace {
struct Device {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless only
    bool owned = false;
    int generation = 0;
    SDL_Rect screen{0, 0, 1080, 1920};
    RenderTexture* target = nullptr;
    std::optional<Graphics::View> view;  // a band of a larger picture
    std::vector<SDL_Rect> clips;
    std::vector<DrawCall>* log = nullptr;
    // The targets, views and clips that BeginTexture interrupted.
    struct Interrupted {
        RenderTexture* target;
        std::optional<Graphics::View> view;
        std::vector<SDL_Rect> clips;
    };
    std::vector<Interrupted> interrupted;
};

Device& Dev() {
    static Device device;
    return device;
}

SDL_Rect ToSdl(ScreenRect rect, float targetHeight) {
    const int x0 = static_cast<int>(std::floor(rect.x)), x1 = static_cast<int>(std::floor(rect.x + rect.width));
    const int y0 = static_cast<int>(std::floor(targetHeight - rect.y - rect.height));
    const int y1 = static_cast<int>(std::floor(targetHeight - rect.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The target's own size in pixels, whatever picture it is a band of.
Vector2 PixelSize() {
    const Device& d = Dev();
    if (d.target) return {static_cast<float>(d.target->width()), static_cast<float>(d.target->height())};
    return {static_cast<float>(d.screen.w), static_cast<float>(d.screen.h)};
}

// A rectangle of the picture in the target's pixels.
ScreenRect InView(ScreenRect rect) {
    const auto& view = Dev().view;
    if (!view) return rect;
    return {rect.x * view->scale + view->offset.x, rect.y * view->scale + view->offset.y, rect.width * view->scale,
            rect.height * view->scale};
}

Affine2D InView(const Affine2D& toPicture) {
    const auto& view = Dev().view;
    if (!view) return toPicture;
    return Affine2D{view->scale, 0, 0, view->scale, view->offset.x, view->offset.y} * toPicture;
}

// Only what reaches the screen, or a band of a larger picture: a replay draws no textures of its own.
void Log(DrawCall call) {
    if (Dev().log && (!Dev().target || Dev().view)) Dev().log->push_back(call);
}

ScreenRect Whole(const SDL_Rect& box) {
    return {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w), static_cast<float>(box.h)};
}

void ApplyClip() {
    Device& d = Dev();
    if (d.clips.empty()) {
        SDL_RenderSetClipRect(d.renderer, nullptr);
        Log({.kind = DrawCall::Kind::Unclip});
        return;
    }
    // SDL takes an empty clip rectangle as "no clipping"; an empty mask must still hide all.
    SDL_Rect box = d.clips.back();
    if (box.w == 0 || box.h == 0) box = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(d.renderer, &box);
    Log({.kind = DrawCall::Kind::Clip, .target = Whole(box)});
}

// Whether any of the quad (SDL's target pixels, y down) can show. A quad turned about `center`
// is judged by the circle it turns in.
bool MayShow(const SDL_FRect& quad, SDL_FPoint center, bool turned) {
    const Device& d = Dev();
    const Vector2 size = PixelSize();
    // A clip reaches past the target when the target is a band of a larger picture.
    const SDL_Rect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_Rect view = whole;
    if (!d.clips.empty() && !SDL_IntersectRect(&whole, &d.clips.back(), &view)) return false;
    float left = quad.x, top = quad.y, right = quad.x + quad.w, bottom = quad.y + quad.h;
    if (turned) {
        const float cx = quad.x + center.x, cy = quad.y + center.y;
        const float reach = std::hypot(std::max(center.x, quad.w - center.x), std::max(center.y, quad.h - center.y));
        left = cx - reach, right = cx + reach, top = cy - reach, bottom = cy + reach;
    }
    return right > view.x && bottom > view.y && left < view.x + view.w && top < view.y + view.h;
}

// Drawing over transparency leaves each colour multiplied by its alpha; dividing it out again
// lets the picture blend as the sprites it holds did. Done on the pixels read back (the software
// renderer knows no blending for such colours), which also tell the parts that show.
std::vector<Graphics::TexturePart> StraightenAlpha(SDL_Renderer* renderer, RenderTexture& texture) {
    const int w = texture.width(), h = texture.height();
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return {{{0, 0, w, h}, false}};
    for (Uint32& p : pixels) {
        const Uint32 a = p >> 24;
        if (a == 0 || a == 255) continue;
        const auto straight = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
        p = a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 | straight(p & 255);
    }
    SDL_UpdateTexture(texture.Native(), nullptr, pixels.data(), w * 4);
    // Tiles wholly clear are left out, wholly opaque ones copied, the others blended; neighbours
    // alike along a row of tiles make one part.
    constexpr int Tile = Graphics::TexturePart::Tile;
    std::vector<Graphics::TexturePart> parts;
    for (int y0 = 0; y0 < h; y0 += Tile) {
        const int rows = std::min(Tile, h - y0);
        for (int x0 = 0; x0 < w; x0 += Tile) {
            const int columns = std::min(Tile, w - x0);
            bool clear = true, opaque = true;
            for (int y = y0; y < y0 + rows; ++y)
                for (int x = x0; x < x0 + columns; ++x) {
                    const Uint32 a =
                        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] >> 24;
                    clear = clear && a == 0;
                    opaque = opaque && a == 255;
                }
            if (clear) continue;
            Graphics::TexturePart* before = parts.empty() ? nullptr : &parts.back();
            if (before && before->opaque == opaque && before->rect.y == y0 && before->rect.x + before->rect.width == x0)
                before->rect.width += columns;
            else parts.push_back({{x0, y0, columns, rows}, opaque});
        }
    }
    // The opaque parts first: the software renderer rebuilds a texture's blitter each time its
    // blend mode changes, which at every part cost more than the copies themselves.
    std::stable_partition(parts.begin(), parts.end(), [](const Graphics::TexturePart& part) { return part.opaque; });
    return parts;
}

void ApplyViewport() {
    Device& d = Dev();
    if (d.target) {
        SDL_SetRenderTarget(d.renderer, d.target->Native());
        SDL_RenderSetViewport(d.renderer, nullptr);
    } else {
        SDL_SetRenderTarget(d.renderer, nullptr);
        SDL_RenderSetViewport(d.renderer, &d.screen);
    }
    d.clips.clear();
    SDL_RenderSetClipRect(d.renderer, nullptr);
}
}

void Graphics::OpenHeadless(int width, int height) {
    Close();
    Device& d = Dev();
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d.surface) throw std::runtime_error(std::string("cannot make the off-screen surface: ") + SDL_GetError());
    d.renderer = SDL_CreateSoftwareRenderer(d.surface);
    if (!d.renderer) throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    d.owned = true;
    ++d.generation;
    SetScreenArea(0, 0, width, height);
}

void Graphics::Attach(SDL_Renderer* renderer) {
    Close();
    Dev().renderer = renderer;
    ++Dev().generation;
}

void Graphics::Close() {
    Device& d = Dev();
    if (d.owned && d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    d.renderer = nullptr;
    d.surface = nullptr;
    d.owned = false;
    d.target = nullptr;
    ++d.generation;  // every texture made for that renderer is gone with it
}

SDL_Renderer* Graphics::renderer() { return Dev().renderer; }
int Graphics::generation() { return Dev().generation; }

void Graphics::SetScreenArea(int x, int y, int width, int height) {
    Dev().screen = {x, y, std::max(1, width), std::max(1, height)};
    Screen::width = Dev().screen.w;
    Screen::height = Dev().screen.h;
}

bool Graphics::BeginFrame(Color background) {
    Device& d = Dev();
    if (!d.renderer) return false;
    SetTarget(nullptr);
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(d.renderer, &outputW, &outputH);
    const bool bars = d.screen.x > 0 || d.screen.y > 0 || d.screen.w < outputW || d.screen.h < outputH;
    // The black letterbox bars; without bars, the background fill below covers all.
    if (bars || background.a < 255) {
        SDL_RenderSetViewport(d.renderer, nullptr);
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
    }
    ApplyViewport();
    Fill({0, 0, static_cast<float>(d.screen.w), static_cast<float>(d.screen.h)}, background);
    return true;
}

std::shared_ptr<Texture2D> Graphics::CaptureScreen() {
    if (!Dev().renderer) throw std::runtime_error("nothing is drawn: there is no renderer");
    auto shot = std::make_shared<Texture2D>(Dev().screen.w, Dev().screen.h, TextureFormat::RGB24);
    SDL_Surface* s = shot->surface();
    ReadScreenRows(0, s->h, s->pixels, s->pitch);
    return shot;
}

void Graphics::ReadScreenRows(int top, int rows, void* pixels, int pitch) {
    Device& d = Dev();
    if (!d.renderer) throw std::runtime_error("nothing is drawn: there is no renderer");
    if (top < 0 || rows < 0 || top + rows > d.screen.h) throw std::out_of_range("those rows are not on the screen");
    SetTarget(nullptr);
    SDL_RenderSetViewport(d.renderer, nullptr);
    const SDL_Rect band{d.screen.x, d.screen.y + top, d.screen.w, rows};
    const int status = SDL_RenderReadPixels(d.renderer, &band, SDL_PIXELFORMAT_RGB24, pixels, pitch);
    ApplyViewport();
    if (status != 0) throw std::runtime_error(std::string("cannot read the screen: ") + SDL_GetError());
}

void Graphics::SetTarget(RenderTexture* target) {
    Dev().target = target;
    Dev().view.reset();
    if (Dev().renderer) ApplyViewport();
}

void Graphics::SetTarget(RenderTexture& target, const View& view) {
    SetTarget(&target);
    Dev().view = view;
}

bool Graphics::BeginTexture(RenderTexture& target) {
    Device& d = Dev();
    if (!d.renderer) return false;
    try {
        target.Native();
    } catch (const std::runtime_error&) {
        return false;
    }
    d.interrupted.push_back({d.target, d.view, d.clips});
    SetTarget(&target);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 0);
    SDL_RenderClear(d.renderer);
    return true;
}

std::vector<Graphics::TexturePart> Graphics::EndTexture() {
    Device& d = Dev();
    if (d.interrupted.empty()) return {};
    auto parts = StraightenAlpha(d.renderer, *d.target);
    auto [target, view, clips] = std::move(d.interrupted.back());
    d.interrupted.pop_back();
    SetTarget(target);
    d.view = view;
    d.clips = std::move(clips);
    if (!d.clips.empty()) ApplyClip();
    return parts;
}

Vector2 Graphics::targetSize() { return Dev().view ? Dev().view->size : PixelSize(); }

bool Graphics::drawingToScreen() { return Dev().target == nullptr; }

bool Graphics::Shows(ScreenRect picture) {
    const ScreenRect rect = InView(picture);
    const float top = PixelSize().y - rect.y - rect.height;
    return MayShow({rect.x, top, rect.width, rect.height}, {}, false);
}

void Graphics::Fill(ScreenRect rect, Color color) {
    SDL_Renderer* r = Dev().renderer;
    if (!r || color.a == 0) return;
    const SDL_Rect box = ToSdl(InView(rect), PixelSize().y);
    SDL_SetRenderDrawBlendMode(r, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(r, &box);
    Log({.kind = DrawCall::Kind::Fill, .target = Whole(box), .color = color});
}

namespace {
// Cuts a scaled copy down to the whole source pixels that reach the target: the software renderer
// scales a picture into a surface of the copy's size first, and a band of a large picture would
// otherwise have it scale the whole background each time. False when nothing of it shows.
bool InTarget(SDL_FRect& quad, SDL_Rect& source) {
    const Vector2 size = PixelSize();
    const float sx = quad.w / static_cast<float>(source.w), sy = quad.h / static_cast<float>(source.h);
    const auto first = [](float from, float scale, int count) {
        return std::clamp(static_cast<int>(std::floor(from / scale)), 0, count);
    };
    const auto last = [](float to, float scale, int count) {
        return std::clamp(static_cast<int>(std::ceil(to / scale)), 0, count);
    };
    const int x0 = first(-quad.x, sx, source.w), x1 = last(size.x - quad.x, sx, source.w);
    const int y0 = first(-quad.y, sy, source.h), y1 = last(size.y - quad.y, sy, source.h);
    if (x1 <= x0 || y1 <= y0) return false;
    quad = {quad.x + static_cast<float>(x0) * sx, quad.y + static_cast<float>(y0) * sy, static_cast<float>(x1 - x0) * sx,
            static_cast<float>(y1 - y0) * sy};
    source = {source.x + x0, source.y + y0, x1 - x0, y1 - y0};
    return true;
}

// Either kind of texture, whose renderer copy is asked for only when the quad can show.
template <class Texture>
void Draw(Texture& texture, const PixelRect& source, Vector2 size, Vector2 pivot, const Affine2D& toTarget, Color tint,
          bool opaque) {
    SDL_Renderer* r = Dev().renderer;
    if (!r || tint.a == 0 || source.width <= 0 || source.height <= 0) return;
    const Vector2 scale = toTarget.Scale();
    const float w = size.x * scale.x, h = size.y * std::fabs(scale.y);
    if (w < 0.01f || h < 0.01f) return;
    // A negative y scale is a mirror; SDL mirrors about the rectangle's middle, so the pivot flips.
    const bool mirrored = scale.y < 0;
    const float pivotY = mirrored ? 1 - pivot.y : pivot.y;
    const Vector2 at = toTarget.Apply({0, 0});
    const float top = PixelSize().y - at.y;
    const SDL_FRect dst{at.x - pivot.x * w, top - (1 - pivotY) * h, w, h};
    const SDL_Rect src{source.x, source.y, source.width, source.height};
    const float angle = -toTarget.RotationDegrees();
    const bool plain = !mirrored && std::fabs(angle) < 0.01f;
    const SDL_FPoint center{pivot.x * w, (1 - pivotY) * h};
    // What cannot show is neither drawn nor decoded (pages of a strip outside its mask, say).
    if (!MayShow(dst, center, !plain)) return;
    if constexpr (std::is_same_v<Texture, Texture2D>) {
        // The white texture unturned is a rectangle of the tint: filled, not stretched from one pixel.
        if (plain && &texture == &Graphics::WhiteTexture()) {
            const SDL_FRect snapped{std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
            const SDL_Rect box{static_cast<int>(snapped.x), static_cast<int>(snapped.y), static_cast<int>(snapped.w),
                               static_cast<int>(snapped.h)};
            SDL_SetRenderDrawBlendMode(r, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, tint.r, tint.g, tint.b, tint.a);
            SDL_RenderFillRect(r, &box);
            Log({.kind = DrawCall::Kind::Fill, .target = Whole(box), .color = tint});
            return;
        }
    }
    SDL_Texture* native = texture.Native();
    if (!native) return;
    SDL_SetTextureBlendMode(native, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(native, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(native, tint.a);
    if (plain) {
        // On whole pixels, a picture at its own size is a plain copy rather than a scaled one.
        SDL_FRect snapped{std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
        SDL_Rect part = src;
        if (Dev().view && !InTarget(snapped, part)) return;
        SDL_RenderCopyF(r, native, &part, &snapped);
        Log({.kind = DrawCall::Kind::Copy,
             .texture = native,
             .source = source,
             .target = {snapped.x, snapped.y, snapped.w, snapped.h},
             .color = tint});
    } else {
        SDL_RenderCopyExF(r, native, &src, &dst, angle, &center, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        Log({.kind = DrawCall::Kind::CopyRotated,
             .texture = native,
             .source = source,
             .target = {dst.x, dst.y, dst.w, dst.h},
             .color = tint,
             .angle = angle,
             .center = {center.x, center.y},
             .mirrored = mirrored});
    }
}
}

void Graphics::DrawTexture(Texture2D& texture, const PixelRect& source, Vector2 size, Vector2 pivot, const Affine2D& toTarget,
                           Color tint) {
    Draw(texture, source, size, pivot, InView(toTarget), tint, texture.isOpaque());
}

void Graphics::DrawTexture(RenderTexture& texture, const PixelRect& source, Vector2 size, Vector2 pivot, const Affine2D& toTarget,
                           Color tint, bool opaque) {
    Draw(texture, source, size, pivot, InView(toTarget), tint, opaque);
}

Texture2D& Graphics::WhiteTexture() {
    static Texture2D white(1, 1);
    static const bool painted = (white.SetPixel(0, 0, Color::White()), true);
    (void)painted;
    return white;
}

void Graphics::PushClip(ScreenRect rect) {
    Device& d = Dev();
    if (!d.renderer) return;
    SDL_Rect box = ToSdl(InView(rect), PixelSize().y);
    if (!d.clips.empty()) {
        SDL_Rect inner;
        if (!SDL_IntersectRect(&box, &d.clips.back(), &inner)) inner = {0, 0, 0, 0};
        box = inner;
    }
    d.clips.push_back(box);
    ApplyClip();
}

void Graphics::LogDraws(std::vector<DrawCall>* log) { Dev().log = log; }

void Graphics::PopClip() {
    Device& d = Dev();
    if (!d.renderer || d.clips.empty()) return;
    d.clips.pop_back();
    ApplyClip();
}
