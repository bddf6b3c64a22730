// One save of a player action that changes several stores: the player record, the unlock
// lists, the outfit collection (its list and pictures) and the key-value store. The action
// changes the records through it and lists its key-value changes and pictures; Save writes
// them all as one journal. A save that fails, or one dropped unsaved, writes nothing and puts
// the records in memory back as they were.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PlayerRecords.h"
#include "platform/io/Journal.h"
#include "platform/io/PlayerPrefs.h"

class DataManager;

class PlayerSave {
public:
    // The save of `tag` (the occasion, for the log) on the data manager of the scene.
    explicit PlayerSave(std::string tag);
    ~PlayerSave();
    PlayerSave(const PlayerSave&) = delete;
    PlayerSave& operator=(const PlayerSave&) = delete;

    // The records in play; each one asked for is saved with this save.
    User& Record();
    Unlocked& Unlocks();
    TemplateLibrary& Collection();
    // A collection picture (a file under the pictures folder) and a key-value change.
    void Picture(const std::string& path, const std::vector<unsigned char>& bytes);
    void Set(PlayerPrefs::Change change);
    // Puts back a change of memory outside the records (a bar's fill) if the save is not made.
    void OnPutBack(std::function<void()> putBack);

    // Writes everything as one. Throws when it could not: then no store has changed, and the
    // records are as before the save began.
    void Save();

private:
    void PutBack();

    DataManager& data;
    std::string tag;
    Journal journal;
    // The records as they were, for those this save changes.
    std::optional<User> user;
    std::optional<Unlocked> unlocked;
    std::optional<TemplateLibrary> library;
    std::vector<std::function<void()>> putBacks;
    bool done = false;
};
