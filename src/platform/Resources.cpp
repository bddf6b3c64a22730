/*
 * Turns resource paths into real file paths below the root folder and loads text from them.
 * Resolve first refuses a path by its form, then checks where the file really lies once links are
 * followed.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/Debug.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {
std::string& RootPath() {
    static std::string root = "resources";
    return root;
}

// Compares whole path parts, not characters: the root "/a/res" does not contain "/a/res2/x",
// though the text begins the same.
bool Inside(const fs::path& root, const fs::path& candidate) {
    const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return rootEnd == root.end();
}
}

void Resources::SetRoot(const std::string& root) { RootPath() = root; }
const std::string& Resources::Root() { return RootPath(); }

std::optional<std::string> Resources::Resolve(std::string_view path, std::string_view extension) {
    const fs::path relative{std::string(path)};
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
    if (path.empty() || relative.is_absolute() || climbs) {
        Debug::LogError("refused resource path \"" + std::string(path) + "\": it leaves the resource folder");
        return std::nullopt;
    }
    std::error_code error;
    // The root is resolved too, so that a link within the root's own path does not make its files
    // look outside.
    const fs::path root = fs::weakly_canonical(RootPath(), error);
    const fs::path file = fs::path(RootPath()) / (std::string(path) + std::string(extension));
    // A missing file is not logged, as LoadText probes one extension after another.
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    // A link may still point outside the root.
    const fs::path real = fs::canonical(file, error);
    if (error || !Inside(root, real)) {
        Debug::LogError("refused resource path \"" + std::string(path) + "\": it leads outside the resource folder");
        return std::nullopt;
    }
    return real.string();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // When both files exist, .json wins over .txt.
    for (const char* extension : {".json", ".txt"}) {
        if (auto file = Resolve(path, extension)) return File::ReadAllText(*file);
    }
    return std::nullopt;
}
