/*
 * Turns resource names into real files below a root folder in two stages. IsAllowed judges the
 * text of the path alone, then Locate looks at the disk and follows links to see where the file
 * really lies. Resolve and LoadText run both in that order, and SetRoot must come first because it
 * supplies the folder and its canonical form.
 */
#include "platform/io/Resources.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/io/IoState.h"

namespace fs = std::filesystem;

namespace {
ResourceRoot& CurrentRoot() { return IoState::Get().resources; }

// Compares whole path components, not characters: "/data/res2" is not inside "/data/res", because
// "res2" differs from "res" and the root is not used up.
bool Inside(const fs::path& root, const fs::path& candidate) {
    const auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return rootEnd == root.end();
}
}

void Resources::SetRoot(const std::string& root) { CurrentRoot() = {root, fs::weakly_canonical(root)}; }
const std::string& Resources::Root() { return CurrentRoot().path; }

bool Resources::IsAllowed(std::string_view path) {
    const fs::path relative{std::string(path)};
    // Only a component that is exactly ".." counts, so "a..b" passes while "a/../b" is refused
    // although it would stay inside.
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
    if (!path.empty() && !relative.is_absolute() && !climbs) return true;
    Debug::LogError("refused resource path \"" + std::string(path) + "\": it leaves the resource folder");
    return false;
}

std::optional<std::string> Resources::Resolve(std::string_view path, std::string_view extension) {
    return IsAllowed(path) ? Locate(path, extension) : std::nullopt;
}

std::optional<std::string> Resources::Locate(std::string_view path, std::string_view extension) {
    std::error_code error;
    const ResourceRoot& root = CurrentRoot();
    // The extension is appended as text, so a dot in the name survives: "v1.2" with ".json" gives
    // "v1.2.json".
    const fs::path file = fs::path(root.path) / (std::string(path) + std::string(extension));
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    // A link may still point outside the root.
    const fs::path real = fs::canonical(file, error);
    if (error || !Inside(root.canonical, real)) {
        Debug::LogError("refused resource path \"" + std::string(path) + "\": it leads outside the resource folder");
        return std::nullopt;
    }
    return real.string();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // Checked once before the loop, so a refused path is logged once and not for each extension.
    if (!IsAllowed(path)) return std::nullopt;
    for (const char* extension : {".json", ".txt"}) {
        if (auto file = Locate(path, extension)) return File::ReadAllText(*file);
    }
    return std::nullopt;
}
