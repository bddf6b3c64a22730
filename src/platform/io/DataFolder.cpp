/*
 * Checks that paths inside a root folder are made of the expected kinds, and moves aside what is
 * in the way instead of deleting it. The public functions are thin calls of Walk or Below. False
 * from a check or from MakeFolder means that something was kept aside, not that the path is
 * missing.
 */
#include "platform/io/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"

namespace fs = std::filesystem;

namespace {
const char* Describe(PathKind kind) {
    switch (kind) {
        case PathKind::File: return "a file";
        case PathKind::Folder: return "a folder";
        case PathKind::Link: return "a link";
        default: return "a FIFO, device or socket";
    }
}

// `path` from `root` on; nothing when it does not lie below `root`.
std::optional<fs::path> Below(const std::string& root, const std::string& path) {
    // Works on the text alone, without the disk. Below "/data", the path "/data/a/../b" gives "b",
    // while "/data/../x" gives "../x" and is refused, as is the root itself.
    fs::path relative = fs::path(path).lexically_normal().lexically_relative(fs::path(root).lexically_normal());
    if (relative.empty() || relative == "." || *relative.begin() == "..") return std::nullopt;
    return relative;
}

// Walks from `root` down to `path`, keeping aside whatever is not a folder on the way or not
// `wanted` at its end, and making the missing folders when asked.
bool Walk(const std::string& root, const std::string& path, PathKind wanted, bool make) {
    const auto below = Below(root, path);
    if (!below) throw std::logic_error(path + " is not inside the folder " + root);
    const fs::path& relative = *below;
    bool clean = true;
    fs::path at = root;
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        at /= *part;
        // For "/data/a/b" under "/data", "a" must be a folder and "b" the wanted kind; the root is
        // not examined.
        const PathKind expected = std::next(part) == relative.end() ? wanted : PathKind::Folder;
        PathKind found = KindAt(at.string());
        if (found != PathKind::Absent && found != expected) {
            const std::string aside = File::KeepAside(at.string());
            Debug::LogWarning(at.string() + " is " + Describe(found) + " where the game keeps " + Describe(expected) +
                              "; kept it aside as " + aside);
            clean = false;
            // The place is free now, so it is treated as missing and, when making, filled with a
            // new folder.
            found = PathKind::Absent;
        }
        if (found != PathKind::Absent) continue;
        if (!make) break;  // nothing below a missing folder to check
        // One level at a time suffices, since the parent was found or made in the previous round.
        // EEXIST is accepted in case the name appeared since KindAt looked.
        if (::mkdir(at.c_str(), 0755) != 0 && errno != EEXIST)
            throw IOError("cannot create folder " + at.string() + ": " + std::strerror(errno));
    }
    return clean;
}
}

bool DataFolder::CheckFile(const std::string& root, const std::string& path) { return Walk(root, path, PathKind::File, false); }

bool DataFolder::CheckFolder(const std::string& root, const std::string& path) {
    return Walk(root, path, PathKind::Folder, false);
}

bool DataFolder::MakeFolder(const std::string& root, const std::string& path) { return Walk(root, path, PathKind::Folder, true); }

bool DataFolder::Contains(const std::string& root, const std::string& path) { return Below(root, path).has_value(); }
