#include "platform/render/DrawingCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"

namespace {
// The pixels that the sprites cover through `toPixels`, with a pixel of margin for the rounding of their places.
ScreenRect Covered(const std::vector<SpriteDraw>& sprites, const Affine2D& toPixels) {
    constexpr float Far = std::numeric_limits<float>::max();
    Vector2 low{Far, Far}, high{-Far, -Far};
    for (const SpriteDraw& sprite : sprites) {
        const Affine2D m = toPixels * sprite.matrix;
        const Vector2 from{-sprite.pivot.x * sprite.size.x, -sprite.pivot.y * sprite.size.y};
        for (const Vector2 corner :
             {from, from + Vector2{sprite.size.x, 0}, from + Vector2{0, sprite.size.y}, from + sprite.size}) {
            const Vector2 p = m.Apply(corner);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    low = {std::floor(low.x) - 1, std::floor(low.y) - 1};
    high = {std::ceil(high.x) + 1, std::ceil(high.y) + 1};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The matrix less its whole pixels of movement: two draws alike in it draw the same pixels, shifted.
Affine2D Look(const Affine2D& toTarget) {
    Affine2D look = toTarget;
    look.tx -= std::floor(toTarget.tx);
    look.ty -= std::floor(toTarget.ty);
    return look;
}
}

DrawingCache::DrawingCache() = default;
DrawingCache::~DrawingCache() = default;

void DrawingCache::Release() {
    texture.reset();
    kept.clear();
    last.clear();
}

void DrawingCache::Draw(std::vector<SpriteDraw> sprites, const Affine2D& rootToTarget) {
    // A group out of sight is neither drawn nor kept (the display body that slot pictures are taken of, say).
    if (sprites.empty() || !Graphics::Shows(Covered(sprites, rootToTarget))) return;
    // A picture taken off the screen (a screenshot, a slot picture) gets the sprites themselves,
    // as sharp as they come and the same whatever the screen last showed.
    if (!Graphics::drawingToScreen()) {
        for (const SpriteDraw& sprite : sprites) sprite.Draw(rootToTarget);
        return;
    }
    const Affine2D look = Look(rootToTarget);
    bool valid = texture && keptGeneration == Graphics::generation() && sprites == kept;
    if (!valid) {
        texture.reset();
        kept.clear();
    }
    const bool still = sprites == last && look == lastLook;
    if (still && (!valid || look != keptLook)) valid = Keep(sprites, look) || valid;
    last = std::move(sprites);
    lastLook = look;
    if (!valid) {
        for (const SpriteDraw& sprite : last) sprite.Draw(rootToTarget);
        return;
    }
    const Affine2D toTarget = rootToTarget * keptLook.Inverse();
    const int w = texture->width(), h = texture->height();
    // Moved by whole pixels only, the parts that show land exactly: the clear ones are left
    // out, the opaque ones copied. Otherwise the whole texture goes, so no seam can show.
    if (look != keptLook) {
        const Affine2D corner{1, 0, 0, 1, keptCorner.x, keptCorner.y};
        Graphics::DrawTexture(*texture, {0, 0, w, h}, {static_cast<float>(w), static_cast<float>(h)}, {0, 0}, toTarget * corner,
                              Color::White());
        return;
    }
    for (const Graphics::TexturePart& part : keptParts) {
        const PixelRect& r = part.rect;
        const Affine2D corner{1, 0, 0, 1, keptCorner.x + r.x, keptCorner.y + static_cast<float>(h - r.y - r.height)};
        Graphics::DrawTexture(*texture, r, {static_cast<float>(r.width), static_cast<float>(r.height)}, {0, 0}, toTarget * corner,
                              Color::White(), part.opaque);
    }
}

bool DrawingCache::Keep(const std::vector<SpriteDraw>& sprites, const Affine2D& look) {
    const ScreenRect covered = Covered(sprites, look);
    if (!(covered.width > 0 && covered.height > 0 && covered.width <= MaxSide && covered.height <= MaxSide)) return false;
    auto made = std::make_unique<RenderTexture>(static_cast<int>(covered.width), static_cast<int>(covered.height));
    if (!Graphics::BeginTexture(*made)) return false;
    const Affine2D toTexture = Affine2D{1, 0, 0, 1, -covered.x, -covered.y} * look;
    for (const SpriteDraw& sprite : sprites) sprite.Draw(toTexture);
    keptParts = Graphics::EndTexture();
    texture = std::move(made);
    kept = sprites;
    keptLook = look;
    keptCorner = {covered.x, covered.y};
    keptGeneration = Graphics::generation();
    return true;
}
