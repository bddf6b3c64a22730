/*
 * Draws the same frame repeatedly into a small render target, shifted a little further each time,
 * and passes the pixels read back to the PNG encoder from top to bottom. One target and one row
 * buffer serve all the bands.
 */
#include "platform/render/BandedPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/render/Graphics.h"
#include "platform/render/PngRows.h"
#include "platform/render/Texture2D.h"

BandedPicture::Png BandedPicture::Render(Vector2 frameSize, int scale, const std::function<void()>& draw, int rowsPerBand) {
    SDL_Renderer* renderer = Graphics::renderer();
    if (!renderer) throw std::runtime_error("nothing is drawn: there is no renderer");
    // Rounds the frame before scaling, so the size is an exact multiple: a width of 100.4 at scale
    // 3 gives 300, not 301.
    const int width = static_cast<int>(std::lround(frameSize.x)) * scale;
    const int height = static_cast<int>(std::lround(frameSize.y)) * scale;
    if (width <= 0 || height <= 0 || width > Texture2D::MaxSide || height > Texture2D::MaxSide)
        throw std::runtime_error("no picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    if (rowsPerBand <= 0) throw std::runtime_error("a band needs rows");
    const int bandRows = std::min(rowsPerBand, height);
    RenderTexture band(width, bandRows);
    // A fast level: the player waits for the picture, and it still comes to a third of raw.
    PngRows png(width, height, TextureFormat::RGB24, 3);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(bandRows));
    for (int top = 0; top < height; top += bandRows) {
        // The band's top row is the picture's row `top`, counted from the top.
        const float offsetY = static_cast<float>(bandRows - height + top);
        Graphics::SetTarget(band, {frameSize, static_cast<float>(scale), {0, offsetY}});
        draw();
        const int count = std::min(bandRows, height - top);
        const SDL_Rect read{0, 0, width, count};
        const int status = SDL_RenderReadPixels(renderer, &read, SDL_PIXELFORMAT_RGB24, rows.data(), width * 3);
        // Restored before the status is examined, so a failed read does not leave the band as the
        // current target.
        Graphics::SetTarget(nullptr);
        if (status != 0) throw std::runtime_error(std::string("cannot read the picture: ") + SDL_GetError());
        png.Write(rows.data(), count);
    }
    return {png.Finish(), width, height};
}
