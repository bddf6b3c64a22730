/*
 * Collects one player action's changes to memory and to the stores, then either commits them
 * together or undoes those in memory. Record, Unlocks and Collection each copy their record before
 * handing out the live one; that copy both marks the record for writing and serves as the undo
 * state. Save stages the marked records in the journal and commits it; the destructor calls
 * PutBack for a save never finished.
 */
#include "data/PlayerSave.h"

#include <stdexcept>

#include "data/DataManager.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"

namespace {
DataManager& Data() {
    if (!DataManager::Instance) throw std::logic_error("no data manager in the scene to save with");
    return *DataManager::Instance;
}
}  // namespace

PlayerSave::PlayerSave(std::string tag) : data(Data()), tag(std::move(tag)), journal(Application::persistentDataPath()) {}

PlayerSave::~PlayerSave() {
    if (!done) PutBack();
}

User& PlayerSave::Record() {
    // Only the first call copies, so asking again after a change still keeps the state from before
    // it.
    if (!user) user = data.DataUser;
    return data.DataUser;
}

Unlocked& PlayerSave::Unlocks() {
    if (!unlocked) unlocked = data.DataUnlocked;
    return data.DataUnlocked;
}

TemplateLibrary& PlayerSave::Collection() {
    if (!library) library = data.DataTemplateLibrary;
    return data.DataTemplateLibrary;
}

void PlayerSave::Picture(const std::string& path, const std::vector<unsigned char>& bytes) {
    journal.Stage(path, std::string(bytes.begin(), bytes.end()));
}

void PlayerSave::Set(PlayerPrefs::Change change) { journal.Set(std::move(change)); }

void PlayerSave::OnPutBack(std::function<void()> putBack) { putBacks.push_back(std::move(putBack)); }

void PlayerSave::Save() {
    try {
        if (user) {
            // A true result means the coins are bad; throwing here, before Commit, sends control
            // to the handler below.
            if (data.VerifyDataUser(tag)) throw std::logic_error("its coins would be negative");
            data.StagePlayerFile(journal, data.UserDataPath, data.UserFileText());
        }
        if (unlocked) data.StagePlayerFile(journal, data.UnlockedPath, JsonRecord::Text(data.DataUnlocked));
        if (library) data.StagePlayerFile(journal, data.TemplateLibraryPath, JsonRecord::Text(data.DataTemplateLibrary));
        journal.Commit();
    } catch (const std::exception& error) {
        PutBack();
        // Keeps the destructor from running the undo steps a second time.
        done = true;
        throw IOError("nothing saved (" + tag + "): " + error.what());
    }
    done = true;
}

void PlayerSave::PutBack() {
    // Last registered runs first, so of two steps on the same value the oldest state wins.
    for (auto step = putBacks.rbegin(); step != putBacks.rend(); ++step) (*step)();
    if (user) data.DataUser = *user;
    if (unlocked) data.DataUnlocked = *unlocked;
    if (library) data.DataTemplateLibrary = *library;
}
