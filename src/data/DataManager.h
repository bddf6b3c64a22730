#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/CatalogueRecords.h"
#include "data/Misc.h"
#include "data/PlayerRecords.h"
#include "data/PlayerSave.h"
#include "platform/core/Component.h"
#include "platform/io/JsonRecord.h"

// Owns every record of the run: wakes first in the game scene, reads the catalogue and the
// player's files, and saves them when asked. Nothing else reloads them.
class DataManager : public Component {
public:
    static inline DataManager* Instance = nullptr;

    // Set while its object is inactive, before it wakes: it reads the catalogue, the last outfit
    // and the player record, and never writes, keeps aside or creates a player file (the start
    // screen shows the doll this way).
    bool ReadOnly = false;
    // The saved outfit collection exists but could not be read.
    bool IsException = false;
    TemplateLibrary DataTemplateLibrary;
    Template InitialTemplate;
    Template LateTemplate;
    User DataUser;
    JsonPropData DataJsonPropDat;
    Items DataItem;
    Props DataProps;
    Lumps DataLumps;
    SignItems DataSignItems;
    Unlocked DataUnlocked;
    // The 13 plain unit categories by code; each value is the very list held in DataProps.
    std::map<std::string, ModelList<UnitModel>*> Category_ListDic;

    std::string DataDir;
    std::string UserDataPath;
    std::string BakUserDataPath;
    std::string UnlockedPath;
    std::string LateTemplatePath;
    std::string TemplateLibraryPath;
    std::string PicDir;

    static constexpr int TemplatePicCount = 10;
    // Far above any real player file (a full collection is well under 1 MB); a larger one is unreadable.
    static constexpr std::size_t MaxPlayerFileBytes = 8u << 20;

    // Saves the player record unless its coins are negative; then the stored copy is taken back
    // and, if that is invalid too, stored with 0 coins.
    void SaveUserData();
    // The same, but an invalid stored copy is not written: the player sees "fail to save data".
    void SaveUserData(const std::string& condition);
    // True when the player record is invalid (negative coins).
    bool VerifyDataUser(const std::string& tag) const;
    void SaveLateTemplate(const Template& tmpl);
    void SaveTemplateLibrary();
    // False for a player file whose record start-up never loaded: saving it leaves the file as it is.
    bool Saves(const std::string& path) const { return !notLoaded.contains(path); }
    void SaveUnlocked();
    void BackupUserData();

    template <class T>
    void SavePlainToCipherText(const T& obj, const std::string& savePath) {
        WritePlayerFile(savePath, Misc::AesEncrypt(JsonRecord::Write(obj).dump()));
    }
    // The text of the player record's file: the record's JSON, encrypted.
    std::string UserFileText() const { return Misc::AesEncrypt(JsonRecord::Write(DataUser).dump()); }

    // Catalogue queries and the ownership ledger.
    void CreateDic();
    // Enters a won or granted prop or colour variant into the record of `save`; true when its
    // prop was not owned before (then marked "late_" + prop id in the same save).
    bool AddUserProp(const PropRecord& pr, PlayerSave& save);
    // Records an id as unlocked by video and saves it; `action` runs once it is saved. False
    // (logged) when it could not be saved, and then nothing changed.
    bool UnlockItem(const std::string& id, const std::function<void()>& action = nullptr);
    // Records an id as bought or unlocked within a larger save.
    void UnlockItem(const std::string& id, PlayerSave& save);

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitializeData();
    // What the read-only manager reads; an unreadable file gives way to the initial record.
    void ReadWithoutWriting();
    // Keeps aside whatever stands where a player file or folder belongs and is not one.
    void CheckDataFolder();
    void ClearInterruptedWrites();
    void LoadUnlocked();
    void LoadLateTemplate();
    void LoadTemplateLibrary();
    void LoadUser();
    void SeedTemplatePics();
    // Where the pictures are written before the folder appears under its name.
    std::string SeedingDir() const;

    // The stored player record, or nothing when it cannot be read, decrypted or parsed (`problem` says which).
    std::optional<User> ReadStoredUser(std::string& problem) const;
    // Replaces DataUser by the stored record; false (logged) when there is none to take.
    bool TakeBackStoredUser();
    // Replaces a player file atomically, first keeping it aside (a rename) if it was found
    // unreadable. A file whose record was never loaded is not written (logged); failing to keep
    // it aside is an error.
    void WritePlayerFile(const std::string& path, std::string_view text);
    // The same for a file of a save that spans stores: staged in its journal.
    void StagePlayerFile(Journal& journal, const std::string& path, std::string text);
    friend class PlayerSave;
    void KeepUnreadable(const std::string& path);
    void MarkUnreadable(const std::string& path, const std::string& problem, const std::string& fallback);
    // Its record is in play, so saving it loses nothing stored.
    void MarkLoaded(const std::string& path);
    static void ShowSaveFailure();

    std::string templateStr;
    std::set<std::string> unreadableFiles;
    std::set<std::string> notLoaded;
};
