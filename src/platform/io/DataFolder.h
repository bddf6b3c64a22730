// The rule for what the game keeps inside a folder of its own (the data folder): the folder
// itself may be a link, but nothing below it is read or written through one. Whatever stands
// where the game keeps a file or makes a folder and is not that (a link, a FIFO, a device, a
// plain file in a folder's place, a folder in a file's place) is kept aside like an unreadable
// file, as "<its path>.unreadable" (never its target), and logged. Paths are full paths below
// `root`; a failure to keep something aside throws IOError.
#pragma once

#include <string>

namespace DataFolder {
// Readies the file `path`: every folder between `root` and it is a real folder (a missing one
// stays missing) and the file a regular one or nothing. False when something was kept aside.
bool CheckFile(const std::string& root, const std::string& path);
// The same for a folder, which also stays missing when it is (its existence may mean something).
bool CheckFolder(const std::string& root, const std::string& path);
// CheckFolder, then makes the folder and its missing parents.
bool MakeFolder(const std::string& root, const std::string& path);
// Whether `path` lies below `root`, by their names.
bool Contains(const std::string& root, const std::string& path);
}
