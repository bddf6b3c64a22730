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
#include "platform/render/RenderState.h"

namespace {
Device& Dev() { return RenderState::Get().device; }

// Whether a draw now goes into the held frame rather than to the renderer.
bool Holding() { return Dev().recording && !Dev().target; }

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

void Log(const DrawCall& call) {
    if (Dev().log) Dev().log->push_back(call);
}

SDL_Rect Box(const ScreenRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width), static_cast<int>(rect.height)};
}

// The call made on the renderer.
void Send(const DrawCall& call) {
    SDL_Renderer* r = Dev().renderer;
    const SDL_Rect box = Box(call.target);
    const SDL_FRect quad{call.target.x, call.target.y, call.target.width, call.target.height};
    const SDL_Rect source{call.source.x, call.source.y, call.source.width, call.source.height};
    const SDL_BlendMode blend = call.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    const Color c = call.color;
    switch (call.kind) {
        case DrawCall::Kind::Clear:
            SDL_RenderSetViewport(r, nullptr);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_RenderSetViewport(r, &Dev().screen);
            break;
        case DrawCall::Kind::Fill:
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(r, &box);
            break;
        case DrawCall::Kind::Copy:
        case DrawCall::Kind::CopyRotated: {
            SDL_SetTextureBlendMode(call.texture, blend);
            SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(call.texture, c.a);
            const SDL_FPoint center{call.center.x, call.center.y};
            if (call.kind == DrawCall::Kind::Copy) SDL_RenderCopyF(r, call.texture, &source, &quad);
            else
                SDL_RenderCopyExF(r, call.texture, &source, &quad, call.angle, &center,
                                  call.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            break;
        }
        case DrawCall::Kind::Clip: SDL_RenderSetClipRect(r, &box); break;
        case DrawCall::Kind::Unclip: SDL_RenderSetClipRect(r, nullptr); break;
    }
}

// Sends `calls` from `first` to the screen, clipped as the calls before `first` left it.
void SendToScreen(const std::vector<DrawCall>& calls, std::size_t first) {
    Device& d = Dev();
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_RenderSetViewport(d.renderer, &d.screen);
    const auto clip = std::find_if(calls.rend() - static_cast<std::ptrdiff_t>(first), calls.rend(), [](const DrawCall& call) {
        return call.kind == DrawCall::Kind::Clip || call.kind == DrawCall::Kind::Unclip;
    });
    if (clip != calls.rend()) Send(*clip);
    else SDL_RenderSetClipRect(d.renderer, nullptr);
    for (std::size_t k = first; k < calls.size(); ++k) {
        Send(calls[k]);
        Log(calls[k]);
    }
    d.boundElsewhere = false;
}

void ApplyViewport();
void ApplyClip();

// The held frame's draws not sent yet go to the renderer now; it is then bound again to
// whatever is drawn into.
void SendHeld() {
    Device& d = Dev();
    if (d.sent == d.frame.size()) return;
    SendToScreen(d.frame, d.sent);
    d.sent = d.frame.size();
    if (d.target) {
        ApplyViewport();
        ApplyClip();
    }
}

// A draw: held while a frame is, else sent now (the screen then no longer shows the last frame).
void Emit(const DrawCall& call) {
    Device& d = Dev();
    if (Holding()) {
        d.frame.push_back(call);
        return;
    }
    Send(call);
    // Only what reaches the screen, or a band of a larger picture: a replay draws no textures of its own.
    if (!d.target || d.view) Log(call);
    if (!d.target) d.displayed = d.inOutput = false;
}

ScreenRect Whole(const SDL_Rect& box) {
    return {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w), static_cast<float>(box.h)};
}

void ApplyClip() {
    Device& d = Dev();
    if (d.clips.empty()) {
        Emit({.kind = DrawCall::Kind::Unclip});
        return;
    }
    // SDL takes an empty clip rectangle as "no clipping"; an empty mask must still hide all.
    SDL_Rect box = d.clips.back();
    if (box.w == 0 || box.h == 0) box = {-2, -2, 1, 1};
    Emit({.kind = DrawCall::Kind::Clip, .target = Whole(box)});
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
    d.clips.clear();
    if (Holding()) {
        // The frame binds the screen, unclipped, when it is sent.
        if (!d.frame.empty()) Emit({.kind = DrawCall::Kind::Unclip});
        return;
    }
    if (d.target) {
        SDL_SetRenderTarget(d.renderer, d.target->Native());
        SDL_RenderSetViewport(d.renderer, nullptr);
        d.boundElsewhere = d.recording;
    } else {
        SDL_SetRenderTarget(d.renderer, nullptr);
        SDL_RenderSetViewport(d.renderer, &d.screen);
        d.boundElsewhere = false;
    }
    SDL_RenderSetClipRect(d.renderer, nullptr);
}

// Forgets the frames of a renderer that is gone.
void ForgetFrames() {
    Device& d = Dev();
    d.recording = false;
    d.frame.clear();
    d.sent = 0;
    d.shown.clear();
    d.displayed = d.inOutput = d.boundElsewhere = false;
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
    ForgetFrames();
    SetScreenArea(0, 0, width, height);
}

void Graphics::Attach(SDL_Renderer* renderer) {
    Close();
    Dev().renderer = renderer;
    ++Dev().generation;
    ForgetFrames();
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
    ForgetFrames();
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
    if (d.recording) EndFrame();
    d.recording = true;
    d.frame.clear();
    d.sent = 0;
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(d.renderer, &outputW, &outputH);
    d.frameShape = {d.screen.x, d.screen.y, d.screen.w, d.screen.h, outputW, outputH};
    SetTarget(nullptr);
    // The black letterbox bars; without bars, the background fill below covers all.
    const bool bars = d.screen.x > 0 || d.screen.y > 0 || d.screen.w < outputW || d.screen.h < outputH;
    if (bars || background.a < 255) Emit({.kind = DrawCall::Kind::Clear});
    Fill({0, 0, static_cast<float>(d.screen.w), static_cast<float>(d.screen.h)}, background);
    return true;
}

bool Graphics::EndFrame() {
    Device& d = Dev();
    if (!d.recording) return false;
    d.recording = false;
    if (d.skipUnchanged && d.sent == 0 && d.displayed && d.frameShape == d.shownShape && d.frame == d.shown) {
        ++d.counts.skipped;
        if (d.boundElsewhere) ApplyViewport();
        return false;
    }
    SendHeld();
    std::swap(d.shown, d.frame);
    d.shownShape = d.frameShape;
    d.displayed = d.inOutput = true;
    ++d.counts.drawn;
    return true;
}

void Graphics::Present() {
    Device& d = Dev();
    if (!d.renderer) return;
    SDL_RenderPresent(d.renderer);
    if (!d.owned) d.inOutput = false;
}

void Graphics::RedrawNextFrame() { Dev().displayed = false; }

void Graphics::SkipUnchangedFrames(bool skip) { Dev().skipUnchanged = skip; }

bool Graphics::skipsUnchangedFrames() { return Dev().skipUnchanged; }

Graphics::FrameCounts Graphics::TakeFrameCounts() { return std::exchange(Dev().counts, {}); }

void Graphics::Changing(SDL_Texture* texture) {
    Device& d = Dev();
    const auto uses = [texture](const DrawCall& call) { return call.texture == texture; };
    // The screen shows it still, but it cannot be drawn again from the list.
    if (std::any_of(d.shown.begin(), d.shown.end(), uses)) d.displayed = false;
    if (d.recording && std::any_of(d.frame.begin() + static_cast<std::ptrdiff_t>(d.sent), d.frame.end(), uses)) SendHeld();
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
    // What is read is what the screen shows: the frame so far, or the last one sent.
    if (d.recording) SendHeld();
    else if (d.displayed && !d.inOutput) {
        SendToScreen(d.shown, 0);
        d.inOutput = true;
    }
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_RenderSetViewport(d.renderer, nullptr);
    const SDL_Rect band{d.screen.x, d.screen.y + top, d.screen.w, rows};
    const int status = SDL_RenderReadPixels(d.renderer, &band, SDL_PIXELFORMAT_RGB24, pixels, pitch);
    SDL_RenderSetViewport(d.renderer, &d.screen);  // on the screen, unclipped, as SetTarget left it
    if (status != 0) throw std::runtime_error(std::string("cannot read the screen: ") + SDL_GetError());
}

void Graphics::SetTarget(RenderTexture* target) {
    Device& d = Dev();
    if (target && d.renderer) {
        Changing(target->Native());
        target->Redrawing();
    }
    d.target = target;
    d.view.reset();
    if (d.renderer) ApplyViewport();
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
    Emit({.kind = DrawCall::Kind::Fill, .target = Whole(box), .color = color, .blended = color.a != 255});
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
            Emit({.kind = DrawCall::Kind::Fill, .target = Whole(box), .color = tint, .blended = tint.a != 255});
            return;
        }
    }
    SDL_Texture* native = texture.Native();
    if (!native) return;
    const bool blended = !opaque || tint.a != 255;
    if (plain) {
        // On whole pixels, a picture at its own size is a plain copy rather than a scaled one.
        SDL_FRect snapped{std::round(dst.x), std::round(dst.y), std::round(dst.w), std::round(dst.h)};
        SDL_Rect part = src;
        if (Dev().view && !InTarget(snapped, part)) return;
        Emit({.kind = DrawCall::Kind::Copy,
              .texture = native,
              .revision = texture.revision(),
              .source = {part.x, part.y, part.w, part.h},
              .target = {snapped.x, snapped.y, snapped.w, snapped.h},
              .color = tint,
              .blended = blended});
    } else {
        Emit({.kind = DrawCall::Kind::CopyRotated,
              .texture = native,
              .revision = texture.revision(),
              .source = source,
              .target = {dst.x, dst.y, dst.w, dst.h},
              .color = tint,
              .blended = blended,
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
    auto& white = RenderState::Get().white;
    if (!white) {
        white = std::make_unique<Texture2D>(1, 1);
        white->SetPixel(0, 0, Color::White());
    }
    return *white;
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
