// One save across several files and the key-value store, whole or not at all whenever the
// program is killed. Commit writes every new file beside its target as "<name>.staged", then
// the journal, which lists them (with their digests) and the key-value changes, goes live by
// one rename: the commit point. Only then are the changes applied and the journal removed.
// Recover, at start-up, applies a journal that went live and drops what a save cut short
// before it left. Everything that can fail (an unwritable folder, a full disk) fails before
// the commit point, so a save that throws has changed no store.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/PlayerPrefs.h"

class Journal {
public:
    static constexpr const char* FileName = "save.journal";
    static constexpr const char* StagedSuffix = ".staged";
    // Far above a save of the game (a list of files and keys); a larger journal is damaged.
    static constexpr std::size_t MaxJournalBytes = 1u << 20;
    // Far above any file the game saves; a larger staged file is damaged.
    static constexpr std::size_t MaxStagedBytes = 64u << 20;

    // `folder` holds the journal; every file the save writes lies in it or one folder below.
    explicit Journal(std::string folder);

    // The new content of the file at `path`; staging it again replaces the earlier content.
    void Stage(const std::string& path, std::string bytes);
    void Set(PlayerPrefs::Change change);
    bool Empty() const { return files.empty() && prefs.empty(); }

    // Makes the save. Throws IOError when it could not be made, and then no store has changed.
    // A step after the commit point that fails is logged; the next start's Recover finishes it.
    void Commit();

    // At start-up, before any store is read: finishes a save that went live, and drops the
    // staged files of one that did not from the folder and the folders in it.
    static void Recover(const std::string& folder);

private:
    std::string folder;
    // Paths inside the folder, with their new content.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<PlayerPrefs::Change> prefs;
};
