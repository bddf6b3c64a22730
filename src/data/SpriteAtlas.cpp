/*
 * Builds a named set of sprites from a JSON index and the picture it names. Load resolves a
 * resource path to an index file and hands it to ReadFile, which loads the sheet first because
 * each sprite's rectangle is checked against its size. An index that isn't there is logged and
 * gives null, while one that is there but broken throws an error naming the index. GetSprite then
 * only looks names up.
 */
#include "data/SpriteAtlas.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"

namespace {

// The sheet must sit beside its index: a name that is a path could reach any file.
bool IsPlainFileName(const std::string& name) {
    // Both slash kinds are refused, so "sheet.png" passes while "../sheet.png" and "a\\b.png" do
    // not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::ReadFile(const std::string& indexFile) {
    if (!File::Exists(indexFile)) {
        Debug::LogError("no sprite atlas at " + indexFile);
        return nullptr;
    }
    // Its runtime_error passes both handlers at the end of the function, so the index path is put
    // in front of a message only once.
    const auto fail = [&indexFile](const std::string& why) {
        return std::runtime_error("sprite atlas " + indexFile + ": " + why);
    };
    try {
        const auto index = nlohmann::json::parse(File::ReadAllText(indexFile));
        const std::string sheetName = index.at("sheet").get<std::string>();
        if (!IsPlainFileName(sheetName)) throw fail("sheet \"" + sheetName + "\" is not a file name beside the index");
        // The 1 by 1 size is a placeholder; width and height are read only after LoadImage has
        // succeeded.
        auto sheet = std::make_shared<Texture2D>(1, 1);
        const auto sheetFile = (std::filesystem::path(indexFile).parent_path() / sheetName).string();
        if (!sheet->LoadImage(File::ReadAllBytes(sheetFile))) throw fail("sheet " + sheetName + " is no picture");
        const float pixelsPerUnit = index.value("pixelsPerUnit", 100.0f);

        auto atlas = std::make_shared<SpriteAtlas>();
        for (const auto& entry : index.at("sprites")) {
            const auto name = entry.at("name").get<std::string>();
            const auto rect = entry.at("rect").get<std::array<int, 4>>();
            // Without a pivot the sprite is centred on its middle.
            const auto pivot = entry.value("pivot", std::array<float, 2>{0.5f, 0.5f});
            const PixelRect pixels{rect[0], rect[1], rect[2], rect[3]};
            // A sprite may touch the edge but not cross it: on a sheet 256 wide, x 200 with width
            // 56 ends at 256 and passes, width 57 fails.
            if (pixels.x < 0 || pixels.y < 0 || pixels.width <= 0 || pixels.height <= 0 ||
                pixels.x + pixels.width > sheet->width() || pixels.y + pixels.height > sheet->height())
                throw fail("sprite \"" + name + "\" lies outside the sheet");
            // emplace leaves an existing name alone and reports false, which turns a duplicate
            // into an error instead of a silently ignored entry.
            if (!atlas->sprites.emplace(name, Sprite::Create(sheet, pixels, {pivot[0], pivot[1]}, pixelsPerUnit, name)).second)
                throw fail("sprite \"" + name + "\" is listed twice");
        }
        return atlas;
    } catch (const nlohmann::json::exception& error) {
        throw fail(error.what());
    } catch (const IOError& error) {
        throw fail(error.what());
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    const auto file = Resources::Resolve(path, ".json");
    if (!file) {
        Debug::LogError("no sprite atlas at \"" + std::string(path) + "\"");
        return nullptr;
    }
    return ReadFile(*file);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}
