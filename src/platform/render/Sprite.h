// A sprite: a rectangle of a texture with a pivot, 100 pixels per world unit unless told otherwise.
// Sprites loaded by resource path are cached until released; whoever still holds one keeps it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // in texture pixels, from the top left
    bool operator==(const PixelRect&) const = default;
};

class Sprite {
public:
    std::string name;
    std::string path;  // the resource path it was loaded from; empty for one made in code
    std::shared_ptr<Texture2D> texture;
    PixelRect rect;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the rectangle, from its bottom left
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, PixelRect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100, std::string name = {});
    // The PNG at the resource path, from the cache after the first load; null when there is none.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // Reads the picture at a cached sprite's path again into the texture it shares (a picture
    // that arrived after its sprite was loaded: the browser fetches the wardrobe's pictures when
    // first shown). False when no sprite of that path is cached or the file is no picture.
    static bool Reload(std::string_view path);
    static void Release(std::string_view path);
    static void ReleaseAll();
    // Drops the cached sprites that nothing else holds, but for the last asked for whose pictures
    // come to at most UnusedPixelsKept pixels (about 4 MB drawn): a menu that shows a category
    // again finds its icons, and one that shows many holds no more than that.
    static void ReleaseUnused();
    static constexpr std::size_t UnusedPixelsKept = 1 << 20;
    // Drops this sprite from the cache when the cache and the caller's pointer are all that hold it.
    static void ReleaseIfUnused(const std::shared_ptr<Sprite>& sprite);
    static std::size_t cachedCount();
    // The resource paths of the cached sprites, sorted.
    static std::vector<std::string> cachedPaths();

    // Size in world units.
    Vector2 bounds() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};
