/*
 * Turns a JSON index and its PNG sheet into named sprites. Load resolves a resource path and hands
 * the file to ReadFile, which checks where the sheet lies, opens it, then checks and cuts each
 * listed rectangle. The sprites share one texture, so the sheet lives as long as the atlas or any
 * sprite taken from it. One bad entry fails the whole atlas by throwing, while a missing index
 * file gives null.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"

namespace {

// The sheet must sit beside its index: a name that is a path could reach any file.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// A link named like a sheet may lead anywhere; a missing sheet is for the read to report.
bool LeadsElsewhere(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code fileError, folderError;
    const auto real = std::filesystem::canonical(file, fileError);
    // An index named without a folder has an empty parent path, which canonical refuses, so "."
    // stands in for it.
    const auto realFolder = std::filesystem::canonical(folder.empty() ? "." : folder, folderError);
    return !fileError && (folderError || real.parent_path() != realFolder);
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::ReadFile(const std::string& indexFile) {
    if (!File::Exists(indexFile)) {
        Debug::LogError("no sprite atlas at " + indexFile);
        return nullptr;
    }
    // These are std::runtime_error and pass by the handlers below, which use the same helper to
    // put the index's name on JSON and reading errors.
    const auto fail = [&indexFile](const std::string& why) {
        return std::runtime_error("sprite atlas " + indexFile + ": " + why);
    };
    try {
        const auto index = nlohmann::json::parse(File::ReadAllText(indexFile));
        const std::string sheetName = index.at("sheet").get<std::string>();
        if (!IsPlainFileName(sheetName)) throw fail("sheet \"" + sheetName + "\" is not a file name beside the index");
        const auto folder = std::filesystem::path(indexFile).parent_path();
        if (LeadsElsewhere(folder, folder / sheetName)) throw fail("sheet " + sheetName + " leads out of the index's folder");
        auto sheet = std::make_shared<Texture2D>(1, 1);
        if (!sheet->LoadImageFile((folder / sheetName).string()))
            throw fail("sheet " + sheetName + " is no PNG picture of at most " + std::to_string(Texture2D::MaxSide) +
                       " pixels a side");
        const float pixelsPerUnit = index.value("pixelsPerUnit", 100.0f);

        auto atlas = std::make_shared<SpriteAtlas>();
        for (const auto& entry : index.at("sprites")) {
            const auto name = entry.at("name").get<std::string>();
            const auto& rect = entry.at("rect");
            // Checked by hand because the JSON library would convert 1.5 to 1 without complaint.
            if (!rect.is_array() || rect.size() != 4 ||
                !std::all_of(rect.begin(), rect.end(), [](const auto& n) { return n.is_number_integer(); }))
                throw fail("sprite \"" + name + "\" needs a rect of four whole numbers");
            // Wide numbers, so a rect far outside cannot wrap around into the sheet.
            const auto [x, y, width, height] = rect.get<std::array<std::int64_t, 4>>();
            // Subtracting from the sheet's side cannot overflow, while x + width could. In a sheet
            // 100 wide, a width of 20 is accepted at x = 80 and refused at x = 90, since 90 > 80.
            if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > sheet->width() - width || y > sheet->height() - height)
                throw fail("sprite \"" + name + "\" lies outside the sheet");
            // The check above bounds all four by the sheet's sides, so narrowing them loses
            // nothing.
            const PixelRect pixels{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
            const auto pivot = entry.value("pivot", std::array<float, 2>{0.5f, 0.5f});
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

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path, std::string_view extension) {
    const auto file = Resources::Resolve(path, extension);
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
