/*
 * Wraps POSIX calls and std::filesystem into whole-file and folder operations. Reads go through
 * ReadWhole, which sizes a file before filling a buffer. Writes go through ReplaceAtomically: a
 * temporary file beside the target is filled, synced and closed, then File::Move renames it over
 * the target, syncs the folder and runs Durability::Flush. A process killed before the rename
 * leaves a dot-named temporary, which Directory::RemoveInterruptedWrites later recognises by its
 * name.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/io/Durability.h"

namespace fs = std::filesystem;

namespace {
// What mkstemp fills in; also how interrupted writes are recognised.
constexpr std::string_view TemporarySuffix = ".XXXXXX";

// Wants a dot, at least one character, a dot and six letters or digits: ".a.json.Ab12Cd" passes,
// "a.json.Ab12Cd" does not. The size test comes first because it keeps the indexing below in
// range.
bool IsInterruptedWrite(const std::string& name) {
    const std::size_t random = TemporarySuffix.size() - 1;
    if (name.size() < 2 + TemporarySuffix.size() || name.front() != '.' || name[name.size() - random - 1] != '.') return false;
    return std::all_of(name.end() - static_cast<long>(random), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The default argument reads errno at each call, so call this straight after the failed operation,
// before anything else can change it.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error = errno) {
    throw IOError(what + " " + path + ": " + std::strerror(error));
}

template <class Bytes>
Bytes ReadWhole(const std::string& path, std::size_t maxBytes = SIZE_MAX) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) Fail("cannot open", path);
    // The stream was opened at its end, so its position is the file's size.
    const std::streamoff size = in.tellg();
    if (size < 0) Fail("cannot size", path);
    // Tested before the buffer is allocated; a file of exactly maxBytes still passes.
    if (static_cast<std::uintmax_t>(size) > maxBytes)
        throw IOError(path + " is larger than " + std::to_string(maxBytes) + " bytes");
    Bytes data(static_cast<std::size_t>(size), {});
    in.seekg(0);
    // A file that shrank since it was sized gives a short read, which counts as a failure.
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) Fail("cannot read", path);
    return data;
}

void WriteFully(int fd, const char* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        // One call may take fewer bytes than asked: of 10 bytes it may write 4, and the next round
        // offers the other 6.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            Fail("cannot write", path);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ReplaceAtomically(const std::string& path, const char* data, std::size_t size) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // For "saves/a.json" this is "saves/.a.json.XXXXXX". Staying in the target's folder keeps the
    // later rename within one file system.
    std::string temp = (folder / ("." + target.filename().string() + std::string(TemporarySuffix))).string();
    // mkstemp replaces the X's inside temp itself, so from here on temp holds the real name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) Fail("cannot create a temporary file for", path);
    try {
        // The errors name the file the caller asked for, not its temporary stand-in.
        WriteFully(fd, data, size, path);
        // The content must be on disk before the rename, or a crash could leave the target's name
        // on missing data.
        if (::fsync(fd) != 0) Fail("cannot flush", path);
        ::fchmod(fd, 0644);
        if (::close(fd) != 0) Fail("cannot close", path);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // The descriptor is closed by now, so a failure here has only the file to clean up.
    try {
        File::Move(temp, path);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

bool Matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    // A star either matches nothing or takes one character and stays: for "*.json" and "a.json" it
    // takes "a", then the rest matches literally.
    if (pattern[0] == '*') return Matches(pattern.substr(1), name) || (!name.empty() && Matches(pattern, name.substr(1)));
    return !name.empty() && (pattern[0] == '?' || pattern[0] == name[0]) && Matches(pattern.substr(1), name.substr(1));
}
}

PathKind KindAt(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can stand here either.
        if (errno == ENOENT || errno == ENOTDIR) return PathKind::Absent;
        Fail("cannot look at", path);
    }
    if (S_ISREG(status.st_mode)) return PathKind::File;
    if (S_ISDIR(status.st_mode)) return PathKind::Folder;
    return S_ISLNK(status.st_mode) ? PathKind::Link : PathKind::Other;
}

// Follows links, unlike KindAt, and answers false when the path cannot be examined.
bool File::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string File::ReadAllText(const std::string& path) { return ReadWhole<std::string>(path); }

std::string File::ReadAllText(const std::string& path, std::size_t maxBytes) { return ReadWhole<std::string>(path, maxBytes); }

std::vector<unsigned char> File::ReadAllBytes(const std::string& path) { return ReadWhole<std::vector<unsigned char>>(path); }

void File::WriteAllText(const std::string& path, std::string_view text) { ReplaceAtomically(path, text.data(), text.size()); }

void File::WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    ReplaceAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The source is read whole before the target is touched, so a failed read leaves the target as it
// was.
void File::Copy(const std::string& from, const std::string& to) {
    const auto bytes = ReadAllBytes(from);
    WriteAllBytes(to, bytes);
}

void File::Move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace", to);
    // The rename itself must reach the disk too.
    const fs::path target(to);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The rename has already happened, so a folder that cannot be opened or synced is not reported
    // as a failed move.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Durability::Flush();
}

void File::Delete(const std::string& path) {
    std::error_code error;
    // A missing file sets no error, so deleting it twice is fine.
    fs::remove(path, error);
    if (error) throw IOError("cannot delete " + path + ": " + error.message());
}

std::string File::KeepAside(const std::string& path) {
    std::string aside = path + ".unreadable";
    // rename would silently replace an earlier kept file, hence the search for a free name. KindAt
    // does not follow links, so a dangling link counts as taken too.
    for (int n = 1; KindAt(aside) != PathKind::Absent; ++n) aside = path + ".unreadable." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) Fail("cannot keep aside", path);
    Durability::Flush();
    return aside;
}

int Directory::RemoveInterruptedWrites(const std::string& path) {
    std::error_code error;
    int removed = 0;
    // A folder that cannot be opened gives an empty loop, and so a count of 0.
    for (const auto& entry : fs::directory_iterator(path, error)) {
        if (entry.is_regular_file() && IsInterruptedWrite(entry.path().filename().string()) && fs::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

bool Directory::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void Directory::CreateDirectory(const std::string& path) {
    std::error_code error;
    // A folder that already exists is no error.
    fs::create_directories(path, error);
    if (error) throw IOError("cannot create folder " + path + ": " + error.message());
}

void Directory::Delete(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) throw IOError("cannot delete folder " + path + ": " + error.message());
}

std::vector<std::string> Directory::GetFiles(const std::string& path, std::string_view pattern) {
    std::error_code error;
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path, error)) {
        if (entry.is_regular_file() && Matches(pattern, entry.path().filename().string())) found.push_back(entry.path().string());
    }
    // Unlike RemoveInterruptedWrites, a missing folder is an error here.
    if (error) throw IOError("cannot list " + path + ": " + error.message());
    // The file system lists entries in no particular order.
    std::sort(found.begin(), found.end());
    return found;
}
