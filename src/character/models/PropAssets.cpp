/*
 * Resolves resource paths with two degrees of strictness: a picture that cannot be found gives
 * null and is counted, while a record without a path throws.
 */
#include "character/models/PropAssets.h"

#include <stdexcept>
#include <string>

#include "data/RecordResource.h"

namespace {
const std::string& Required(const NullableString& path, const char* what) {
    if (!path) throw std::runtime_error(std::string(what) + " without a resource path");
    return *path;
}
}

namespace PropAssets {
namespace {
// Only grows, so a caller finds out whether a load failed by comparing the count before and after.
// Loading the same bad path twice counts twice.
std::size_t missingPictures = 0;
}

std::shared_ptr<Sprite> LoadSprite(const NullableString& path) {
    // An unset path means there is no picture to show, so it does not count as missing.
    if (!path) return nullptr;
    auto sprite = Sprite::Load(*path);
    if (!sprite) ++missingPictures;
    return sprite;
}

std::size_t MissingPictures() { return missingPictures; }

SpriteList LoadComposition(const NullableString& path) {
    const auto record = LoadRecordResource<Composition>(Required(path, "composition"));
    SpriteList sprites;
    // Null sprites are kept in the list, so each sprite's position still matches its entry in the
    // record.
    for (const auto& sprite : ItemsOf(record.Sprites)) sprites.push_back(LoadSprite(sprite));
    return sprites;
}

PoseSprites LoadPose(const NullableString& path) {
    const auto record = LoadRecordResource<Pose>(Required(path, "pose"));
    return {LoadSprite(record.Base), LoadSprite(record.Line), LoadSprite(record.Subline)};
}

ColorLump LoadColorLump(const NullableString& path) { return LoadRecordResource<ColorLump>(Required(path, "colour lump")); }

EyeColorLump LoadEyeColorLump(const NullableString& path) {
    return LoadRecordResource<EyeColorLump>(Required(path, "eye colour lump"));
}
}
