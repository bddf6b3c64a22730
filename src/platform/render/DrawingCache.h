// The kept drawing of a sorting group. Once the group has been drawn twice alike (the same
// sprites, tints and places within it, the same scale and turn, the same fraction of a pixel),
// its sprites are drawn once into a texture in target pixels, and from then on that texture is
// copied in their place, pixel for pixel, until anything below the group changes. The
// comparison is of what would be drawn, so any change (a sprite, a tint, an object shown or
// hidden, a layer, an order, a child moved) is seen, whoever makes it. Moved, scaled or turned
// on the screen, the group draws the texture moved, scaled or turned with it, and once the new
// scale, turn and fraction of a pixel hold for a second draw, the texture is drawn again for them.
// Pictures taken off the screen always draw the sprites themselves.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"

class RenderTexture;

class DrawingCache {
public:
    DrawingCache();
    ~DrawingCache();
    DrawingCache(const DrawingCache&) = delete;
    DrawingCache& operator=(const DrawingCache&) = delete;

    // Draws the sprites (in the group root's frame); `rootToTarget` maps that frame to target pixels.
    void Draw(std::vector<SpriteDraw> sprites, const Affine2D& rootToTarget);
    void Release();

    // The largest side of a kept drawing; a group that would need more is drawn sprite by sprite.
    static constexpr int MaxSide = 4096;

private:
    bool Keep(const std::vector<SpriteDraw>& sprites, const Affine2D& look);

    std::unique_ptr<RenderTexture> texture;
    std::vector<SpriteDraw> kept, last;  // what the texture shows; what the last draw drew
    // The root's frame to target pixels, but for whole pixels of movement: for the texture and the last draw.
    Affine2D keptLook, lastLook;
    Vector2 keptCorner;  // the texture's bottom left in `keptLook`'s pixels
    std::vector<Graphics::TexturePart> keptParts;
    int keptGeneration = -1;
};
