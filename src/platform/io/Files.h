// Whole-file reads and writes. Writes replace a file atomically: a temporary file in the same
// folder is written, flushed and renamed over the target, so a crash never leaves half a file.
// Failures throw IOError naming the path.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct IOError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What stands at a path itself, links not followed; `Other` is a FIFO, a device or a socket.
enum class PathKind { Absent, File, Folder, Link, Other };
PathKind KindAt(const std::string& path);

namespace File {
bool Exists(const std::string& path);
std::string ReadAllText(const std::string& path);
// The same, but a file larger than `maxBytes` is an error before anything is read.
std::string ReadAllText(const std::string& path, std::size_t maxBytes);
std::vector<unsigned char> ReadAllBytes(const std::string& path);
void WriteAllText(const std::string& path, std::string_view text);
void WriteAllBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void Copy(const std::string& from, const std::string& to);
// Renames a file over another in the same file system, durably (its folder is flushed too).
void Move(const std::string& from, const std::string& to);
void Delete(const std::string& path);
// Renames whatever stands at `path` (a file, folder, link or FIFO: never read, never followed)
// to the first free "<path>.unreadable", "<path>.unreadable.1", ...; returns that name.
std::string KeepAside(const std::string& path);
}

namespace Directory {
bool Exists(const std::string& path);
// Creates the folder and any missing parents.
void CreateDirectory(const std::string& path);
// Deletes the folder and everything in it; an absent folder is no error.
void Delete(const std::string& path);
// Full paths of the files in `path` whose names match `pattern` ("*" and "?" wildcards), by name.
std::vector<std::string> GetFiles(const std::string& path, std::string_view pattern);
// Deletes the temporary files that writes killed midway left in `path`; returns how many.
int RemoveInterruptedWrites(const std::string& path);
}
