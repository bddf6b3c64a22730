/*
 * Draws a sprite as one quad or as a grid of them, depending on the image type. Draw works in the
 * rectangle's own units and in sprite fractions; DrawPiece turns the fractions into whole texture
 * pixels and the quad into screen space. Filled and simple images pass through the crop from
 * ShownPart, while tiles go to DrawPiece directly.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace {
// Divided by a sprite's pixelsPerUnit it gives canvas units per pixel: at 200 pixels per unit, a
// sprite 50 pixels wide takes 25 units.
constexpr float CanvasUnitsPerWorldUnit = 100;

const char* ToString(Image::Type type) {
    switch (type) {
        case Image::Type::Simple: return "Simple";
        case Image::Type::Tiled: return "Tiled";
        case Image::Type::Filled: return "Filled";
    }
    return "Simple";
}
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    const float scale = CanvasUnitsPerWorldUnit / sprite->pixelsPerUnit;
    rt->SetSize({sprite->rect.width * scale, sprite->rect.height * scale});
}

// Draws the part (u0, v0)-(u1, v1) of the sprite (fractions, v from the bottom) as a quad.
void Image::DrawPiece(Vector2 quadMin, Vector2 quadSize, float u0, float v0, float u1, float v1) {
    const auto& sprite = shownSprite();
    // Without a sprite one pixel of the white texture is stretched over the quad, so the tint
    // alone gives the colour.
    Texture2D& texture = sprite ? *sprite->texture : Graphics::WhiteTexture();
    const PixelRect whole = sprite ? sprite->rect : PixelRect{0, 0, 1, 1};
    PixelRect part = whole;
    if (sprite) {
        part.x = whole.x + static_cast<int>(std::lround(u0 * whole.width));
        // Both edges are rounded and the width is their difference, so neighbouring pieces that
        // share a fraction meet at the same pixel.
        part.width = static_cast<int>(std::lround(u1 * whole.width)) - (part.x - whole.x);
        // Pixel rows count from the top, so v is flipped: with a height of 80, v from 0.25 to 1
        // gives offset 0 and height 60.
        part.y = whole.y + static_cast<int>(std::lround((1 - v1) * whole.height));
        part.height = static_cast<int>(std::lround((1 - v0) * whole.height)) - (part.y - whole.y);
    }
    const Affine2D at = rectTransform()->localToScreen() * Affine2D{1, 0, 0, 1, quadMin.x, quadMin.y};
    Graphics::DrawTexture(texture, part, quadSize, {0, 0}, at, color);
}

ScreenRect Image::ShownPart(const ScreenRect& r) const {
    const auto& sprite = shownSprite();
    if (!cover || !sprite || sprite->rect.height <= 0 || r.width <= 0 || r.height <= 0) return {0, 0, 1, 1};
    const float spriteAspect = static_cast<float>(sprite->rect.width) / sprite->rect.height, rectAspect = r.width / r.height;
    // The rectangle is relatively wider, so the sprite spans its width and loses height: a square
    // sprite in a 2:1 rectangle shows its middle half, v from 0.25 to 0.75.
    if (rectAspect > spriteAspect) {
        const float shown = spriteAspect / rectAspect;  // of the height
        return {0, (1 - shown) / 2, 1, shown};
    }
    const float shown = rectAspect / spriteAspect;  // of the width
    return {(1 - shown) / 2, 0, shown, 1};
}

void Image::Draw() {
    RectTransform* rt = rectTransform();
    if (!rt || color.a == 0) return;
    const auto& sprite = shownSprite();
    ScreenRect r = rt->rect();
    if (type == Type::Tiled && sprite) {
        const float scale = CanvasUnitsPerWorldUnit / sprite->pixelsPerUnit;
        const float tileW = sprite->rect.width * scale, tileH = sprite->rect.height * scale;
        // Tiles under one unit are not drawn, since a zero or tiny step would make the loops below
        // endless or very long.
        if (tileW < 1 || tileH < 1) return;
        for (float y = 0; y < r.height; y += tileH) {
            // The last row and column are cut to what remains, and the sprite fraction shrinks
            // with them so the picture is cropped, not squeezed. Tiles 100 high in a height of 250
            // leave a last row of 50, drawn with v up to 0.5.
            const float h = std::min(tileH, r.height - y);
            for (float x = 0; x < r.width; x += tileW) {
                const float w = std::min(tileW, r.width - x);
                DrawPiece({r.x + x, r.y + y}, {w, h}, 0, 0, w / tileW, h / tileH);
            }
        }
        return;
    }
    // Fractions of the rectangle map onto the shown part of the sprite.
    const ScreenRect part = ShownPart(r);
    const auto piece = [&](Vector2 quadMin, Vector2 quadSize, float u0, float v0, float u1, float v1) {
        DrawPiece(quadMin, quadSize, part.x + u0 * part.width, part.y + v0 * part.height, part.x + u1 * part.width,
                  part.y + v1 * part.height);
    };
    if (type == Type::Filled) {
        const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        const bool fromFar = fillOrigin == 1;
        if (fillMethod == FillMethod::Horizontal) {
            // The quad and the sprite fractions move together, so filling reveals the picture
            // instead of stretching it. A fill of 0.3 from the far side covers 0.7 to 1.
            const float u0 = fromFar ? 1 - fill : 0;
            piece({r.x + u0 * r.width, r.y}, {fill * r.width, r.height}, u0, 0, u0 + fill, 1);
        } else {
            const float v0 = fromFar ? 1 - fill : 0;
            piece({r.x, r.y + v0 * r.height}, {r.width, fill * r.height}, 0, v0, 1, v0 + fill);
        }
        return;
    }
    if (preserveAspect && !cover && sprite && sprite->rect.height > 0 && r.height > 0) {
        const float aspect = static_cast<float>(sprite->rect.width) / sprite->rect.height;
        // Shrinks the axis with room to spare and centres the result: a square sprite in 300 x 100
        // becomes 100 x 100, moved right by 100.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    piece({r.x, r.y}, {r.width, r.height}, 0, 0, 1, 1);
}

void Image::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    const auto& sprite = shownSprite();
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    out["imageType"] = ToString(type);
    out["fillAmount"] = fillAmount;
}
