#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

// A sprite sheet with an index of named sprites, as the content build packs icons and props.
// The index is JSON beside the sheet:
//   {"sheet": "Icons.png", "pixelsPerUnit": 100,
//    "sprites": [{"name": "coat3", "rect": [x, y, width, height], "pivot": [px, py]}]}
// `rect` is in sheet pixels from the top left, inside the sheet; `pivot` (optional, default [0.5, 0.5]) is 0..1
// from the sprite's bottom left; `sheet` is a file name in the index's own folder.
class SpriteAtlas {
public:
    // Nothing (logged) when the index file does not exist; throws std::runtime_error naming the
    // file when the index or its sheet cannot be read.
    static std::shared_ptr<SpriteAtlas> ReadFile(const std::string& indexFile);
    // The atlas whose index is the resource `path` + `extension`.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view path, std::string_view extension = ".json");

    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::size_t spriteCount() const { return sprites.size(); }

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};
