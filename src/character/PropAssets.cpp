/*
 * Loads the pictures and records that props are drawn from. LoadComposition and LoadPose read a
 * record and pass each path in it to LoadSprite, so every sprite loaded here gets its sidecar
 * pivot the same way. To LoadSprite a null path means no picture and gives null; to the record
 * loaders it is an error, thrown by Required.
 */
#include "character/PropAssets.h"

#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "data/RecordResource.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {
// The engine loads a sprite with a centred pivot; the sidecar "<path>.sprite.json" holds the
// real one. Remembers which loaded sprite objects already carry it.
void ApplySidecar(const std::string& path, const std::shared_ptr<Sprite>& sprite) {
    // Weak pointers keep no sprite alive; once a sprite is freed and loaded again as a new object,
    // the entry no longer matches and the sidecar is applied afresh.
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> adjusted;
    auto& seen = adjusted[path];
    if (seen.lock() == sprite) return;
    // Marked before the sidecar is read, so a missing or invalid one is not read, or logged, again
    // while this sprite lives.
    seen = sprite;
    const auto text = Resources::LoadText(path + ".sprite");
    if (!text) return;
    try {
        const auto sidecar = nlohmann::json::parse(*text);
        const auto& pivot = sidecar.at("pivot");
        // Both numbers are read before the assignment, so a bad pivot leaves the old one whole,
        // while a bad pixelsPerUnit still keeps the new pivot.
        sprite->pivot = {pivot.at(0).get<float>(), pivot.at(1).get<float>()};
        if (sidecar.contains("pixelsPerUnit")) sprite->pixelsPerUnit = sidecar.at("pixelsPerUnit").get<float>();
    } catch (const nlohmann::json::exception& error) {
        Debug::LogError("sprite sidecar of \"" + path + "\" is not valid: " + error.what());
    }
}

const std::string& Required(const NullableString& path, const char* what) {
    if (!path) throw std::runtime_error(std::string(what) + " without a resource path");
    return *path;
}
}

namespace PropAssets {
std::shared_ptr<Sprite> LoadSprite(const NullableString& path) {
    if (!path) return nullptr;
    auto sprite = Sprite::Load(*path);
    if (sprite) ApplySidecar(*path, sprite);
    return sprite;
}

SpriteList LoadComposition(const NullableString& path) {
    const auto record = LoadRecordResource<Composition>(Required(path, "composition"));
    SpriteList sprites;
    // An entry without a picture stays in the list as null, so the others keep their positions.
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
