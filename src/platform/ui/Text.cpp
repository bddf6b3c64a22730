/*
 * Draws a string as a texture made at its on-screen pixel size. Draw works out the pixel measures,
 * makes a new texture through Render or RenderFitted only when the cache key differs, then places
 * it in the rectangle by alignment. The colour is applied while drawing.
 */
#include "platform/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

// Returns a surface that the caller owns, or null on failure. The glyphs are white so that the
// draw colour can tint them, which lets a fade reuse the cached texture. A wrapWidth of 0 breaks
// lines only at newlines.
SDL_Surface* Text::Render(int pixelSize, int wrapWidth) const {
    TTF_Font* font = Font::AtSize(pixelSize);
    if (!font) return nullptr;
    // The enum runs row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3;
    TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) Debug::LogError(std::string("cannot draw text: ") + TTF_GetError());
    return surface;
}

SDL_Surface* Text::RenderFitted(int pixelSize, int minPixelSize, int width, int height) const {
    int size = pixelSize, lineWidth = 0, lineHeight = 0;
    if (TTF_Font* font = Font::AtSize(size);
        font && TTF_SizeUTF8(font, text.c_str(), &lineWidth, &lineHeight) == 0 && lineWidth > width) {
        // The width grows with the size, so one guess and a few steps down find the largest that fits.
        size = std::max(minPixelSize, static_cast<int>(static_cast<long long>(size) * width / lineWidth));
        // Rounding can leave the guess slightly too wide. For example, 40 pixels with a line of
        // 500 in a width of 300 starts at 24.
        while (size > minPixelSize && TTF_SizeUTF8(Font::AtSize(size), text.c_str(), &lineWidth, &lineHeight) == 0 &&
               lineWidth > width)
            --size;
    }
    // On one line (no wrap) when it fits; else wrapped, each try a tenth smaller, down to half the smallest size.
    SDL_Surface* surface = Render(size, width);
    // Each rejected surface is freed before the next try. The size falls 20, 18, 16 and so on, and
    // the loop ends at the lower bound even if the text is still too tall.
    while (surface && surface->h > height && size > minPixelSize / 2) {
        SDL_FreeSurface(surface);
        size = std::max(minPixelSize / 2, size * 9 / 10);
        surface = Render(size, width);
    }
    return surface;
}

void Text::Draw() {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty() || color.a == 0) return;
    // Rendered at the pixel size it appears on screen, so it stays sharp at any scale.
    const float scale = std::fabs(rt->localToScreen().Scale().y);
    if (scale <= 0) return;
    const ScreenRect r = rt->rect();
    // Font size 40 at scale 1.5 is rendered at 60 pixels.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    const int width = std::max(1, static_cast<int>(std::floor(r.width * scale)));
    const int wrapWidth = wrap || minFontSize > 0 ? width : 0;
    // 0 stands for no fitting, so a fitted height is kept at 1 or more.
    const int fitHeight = minFontSize > 0 ? std::max(1, static_cast<int>(std::floor(r.height * scale))) : 0;
    const int column = static_cast<int>(alignment) % 3;
    // The generation is part of the key because a texture belongs to the renderer it was made for.
    if (!cache.texture || cache.text != text || cache.pixelSize != pixelSize || cache.wrapWidth != wrapWidth ||
        cache.fitHeight != fitHeight || cache.align != column || cache.generation != Graphics::generation()) {
        SDL_Surface* surface =
            fitHeight > 0
                ? RenderFitted(pixelSize, std::max(1, static_cast<int>(std::lround(minFontSize * scale))), width, fitHeight)
                : Render(pixelSize, wrapWidth);
        if (!surface) return;
        // The string makes the pixels again whenever they are needed: the renderer keeps the only copy.
        cache = {text, pixelSize, wrapWidth, fitHeight, column, Graphics::generation(), Texture2D::ForRenderer(surface)};
        if (!cache.texture) return;
    }
    Texture2D& texture = *cache.texture;
    // Back to local units, as the matrix scales up again: 300 pixels at scale 1.5 are 200 units.
    const Vector2 size{texture.width() / scale, texture.height() / scale};
    const int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - size.x) / 2 : r.x + r.width - size.x;
    // y grows upwards, so the upper row starts from the far edge.
    const float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.y + (r.height - size.y) / 2 : r.y;
    const Affine2D at = rt->localToScreen() * Affine2D{1, 0, 0, 1, x, y};
    Graphics::DrawTexture(texture, {0, 0, texture.width(), texture.height()}, size, {0, 0}, at, color);
}

void Text::Describe(nlohmann::json& out) const {
    Graphic::Describe(out);
    out["text"] = text;
    out["fontSize"] = fontSize;
    if (minFontSize > 0) out["minFontSize"] = minFontSize;
}
