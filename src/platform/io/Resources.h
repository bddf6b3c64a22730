// Run-time resources by path without extension ("Data/Props" -> <root>/Data/Props.json).
// Paths are resolved inside the resource root only; one that would leave it is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Resources {
public:
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    // The file for `path` + `extension` inside the root, or nothing (refusals are logged).
    static std::optional<std::string> Resolve(std::string_view path, std::string_view extension);
    // A text asset (.json, else .txt), or nothing when there is none.
    static std::optional<std::string> LoadText(std::string_view path);
    // False (and logged) for a path that is empty, absolute or climbs with "..".
    static bool IsAllowed(std::string_view path);

private:
    // Resolve without the textual check; still refuses links that lead outside.
    static std::optional<std::string> Locate(std::string_view path, std::string_view extension);
};
