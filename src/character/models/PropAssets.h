// Loading the pictures and colour records that props name by resource path.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "data/AssetRecords.h"
#include "platform/io/Nullable.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

// The first skin colour: a new body's, and the one an outfit without a skin shows.
inline constexpr const char* DefaultSkinLump = "ColorLumps/Skin/a";

using SpriteList = std::vector<std::shared_ptr<Sprite>>;

// The three arm layers of a pose, in the order of the pose record.
struct PoseSprites {
    std::shared_ptr<Sprite> Base;
    std::shared_ptr<Sprite> Line;
    std::shared_ptr<Sprite> Subline;
};

namespace PropAssets {
// None for an unset path or a path that names no picture.
std::shared_ptr<Sprite> LoadSprite(const NullableString& path);
// How many set paths so far named no picture: an outfit tells a piece it cannot show by it.
std::size_t MissingPictures();
// Asset records; a missing or invalid record is an error naming its path.
SpriteList LoadComposition(const NullableString& path);
PoseSprites LoadPose(const NullableString& path);
ColorLump LoadColorLump(const NullableString& path);
EyeColorLump LoadEyeColorLump(const NullableString& path);

inline Color ToColor(const Color32& c) { return {c.r, c.g, c.b, c.a}; }
}
