/*
 * Loads the shipped catalogue and the player's own files, and guards every write to those files.
 * Awake builds the paths and the catalogue, then either runs the loading steps or, when ReadOnly
 * is set, reads without writing. Two sets steer the saves: notLoaded names files whose record is
 * not in memory yet, which must not be overwritten, and unreadableFiles names files that must be
 * renamed aside before a new one takes their place. The player record is stored encrypted and is
 * checked for negative coins before it is saved.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/GameLogger.h"
#include "data/RecordResource.h"
#include "platform/core/Debug.h"
#include "platform/io/Application.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Journal.h"
#include "platform/io/Resources.h"
#include "platform/services/NativeSide.h"

namespace {

// Reads a plain player file; the error says why it could not be used.
template <class T>
T ReadPlayerFile(const std::string& path) {
    return JsonRecord::Parse<T>(File::ReadAllText(path, DataManager::MaxPlayerFileBytes));
}

bool IsPng(const std::vector<unsigned char>& bytes) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first, so the comparison cannot run past the end of a short file. It
    // asks for more than the signature: a file of just those 8 bytes is refused.
    return bytes.size() > sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

// What went wrong with the player's files goes into the game's own log too, where support finds it.
void Diagnose(void (*log)(std::string_view), const std::string& message) {
    log(message);
    GameLogger::Log(message);
}

}  // namespace

void DataManager::Awake() {
    Instance = this;

    const std::string& root = Application::persistentDataPath();
    DataDir = root + "/Data";
    UserDataPath = root + "/Data/vbtufbse.aj";
    BakUserDataPath = root + "/Data/bak.aj";
    UnlockedPath = root + "/Unlocked.json";
    LateTemplatePath = root + "/LateTemplate.json";
    TemplateLibraryPath = root + "/TemplateLibrary.json";
    PicDir = root + "/TemplatePics";
    // Every player file starts out barred from saving; MarkLoaded lifts the bar file by file.
    notLoaded = {UserDataPath, BakUserDataPath, UnlockedPath, LateTemplatePath, TemplateLibraryPath};

    // The text is kept beside the parsed record because LoadLateTemplate writes it out unchanged
    // as the player's first outfit.
    templateStr = LoadRecordText("Data/InitialTemplate");
    InitialTemplate = ParseRecordResource<Template>("Data/InitialTemplate", templateStr);

    DataJsonPropDat = LoadRecordResource<JsonPropData>("Data/Summary");
    DataItem = LoadRecordResource<Items>("Data/Items");
    DataProps = LoadRecordResource<Props>("Data/Props");
    DataLumps = LoadRecordResource<Lumps>("Data/Lumps");
    DataSignItems = LoadRecordResource<SignItems>("Data/SignItems");
    // Before any player file is touched, so that no failing file leaves the lists unbuilt.
    CreateDic();

    // ReadOnly is looked at here, so it has to be set before Awake runs.
    if (ReadOnly) ReadWithoutWriting();
    else InitializeData();
}

void DataManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer manager that has taken over
    // stays reachable.
    if (Instance == this) Instance = nullptr;
}

void DataManager::InitializeData() {
    // Each step fails alone: a file that cannot be read or written costs only its own record.
    using Step = void (DataManager::*)();
    // The order matters: recovery and clean-up come before the loads, so that these read the files
    // as recovery left them. Seeding the pictures comes last, since no record depends on it.
    static constexpr std::pair<const char*, Step> steps[] = {
        {"checking the data folder", &DataManager::CheckDataFolder},
        {"clearing unfinished saves", &DataManager::ClearInterruptedWrites},
        {"loading the unlock lists", &DataManager::LoadUnlocked},
        {"loading the last outfit", &DataManager::LoadLateTemplate},
        {"loading the outfit collection", &DataManager::LoadTemplateLibrary},
        {"loading the player record", &DataManager::LoadUser},
        {"seeding the outfit pictures", &DataManager::SeedTemplatePics},
    };
    for (const auto& [what, step] : steps) {
        // What a failed step leaves behind depends on how far it got. If it threw before
        // MarkLoaded, saves to that file stay refused; if it threw afterwards, for instance while
        // writing the first copy, the record is usable and can be saved later.
        try {
            (this->*step)();
        } catch (const std::exception& error) {
            Diagnose(Debug::LogError, std::string("start-up went on after ") + what + " failed: " + error.what());
        }
    }
}

void DataManager::ReadWithoutWriting() {
    // Nothing is marked loaded, so no save can touch a player file.
    LateTemplate = InitialTemplate;
    // The initial record goes in first and is replaced only if the stored one can be read.
    DataUser = LoadRecordResource<User>("Data/User");
    try {
        if (File::Exists(LateTemplatePath)) LateTemplate = ReadPlayerFile<Template>(LateTemplatePath);
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("the last outfit is unreadable, the initial one stands in: ") + error.what());
    }
    std::string problem;
    if (!File::Exists(UserDataPath)) return;
    if (auto stored = ReadStoredUser(problem)) DataUser = *stored;
    else Debug::LogWarning(UserDataPath + " is unreadable (" + problem + "); the initial player record stands in");
}

void DataManager::CheckDataFolder() {
    const std::string& root = Application::persistentDataPath();
    // The rule is CheckFolder or CheckFile. An IOError is caught for each path, so one bad path
    // does not keep the others from being checked.
    const auto check = [&root](auto rule, const std::string& path) {
        try {
            rule(root, path);
        } catch (const IOError& error) {
            Debug::LogError("cannot check " + path + ": " + error.what());
        }
    };
    for (const std::string* folder : {&DataDir, &PicDir}) check(DataFolder::CheckFolder, *folder);
    for (const std::string* file : {&UserDataPath, &BakUserDataPath, &UnlockedPath, &LateTemplatePath, &TemplateLibraryPath})
        check(DataFolder::CheckFile, *file);
}

void DataManager::ClearInterruptedWrites() {
    const std::string& root = Application::persistentDataPath();
    // Recovery comes before the sweep, so the sweep sees only what recovery has left.
    Journal::Recover(root);
    // A run killed while saving leaves its half-written temporary files behind.
    for (const std::string& folder : {root, DataDir, PicDir})
        if (const int removed = Directory::RemoveInterruptedWrites(folder); removed > 0)
            Debug::LogWarning("removed " + std::to_string(removed) + " unfinished save file(s) from " + folder);
    // SeedTemplatePics ends by renaming this folder, so one that still exists is incomplete. Once
    // it is gone, seeding can start afresh.
    if (Directory::Exists(SeedingDir())) {
        Directory::Delete(SeedingDir());
        Debug::LogWarning("removed the outfit pictures of a seeding cut short, " + SeedingDir());
    }
}

void DataManager::LoadUnlocked() {
    if (!File::Exists(UnlockedPath)) {
        std::string text = LoadRecordText("Data/Unlocked");
        DataUnlocked = ParseRecordResource<Unlocked>("Data/Unlocked", text);
        // Must come before the write, because WritePlayerFile refuses a path that is still in
        // notLoaded.
        MarkLoaded(UnlockedPath);
        WritePlayerFile(UnlockedPath, text);
        return;
    }
    try {
        DataUnlocked = ReadPlayerFile<Unlocked>(UnlockedPath);
    } catch (const std::exception& error) {
        MarkUnreadable(UnlockedPath, error.what(), "the initial unlock lists");
        DataUnlocked = LoadRecordResource<Unlocked>("Data/Unlocked");
    }
    // Reached after the fallback as well, so the game can save again. The unreadable file is not
    // lost by that: the next save renames it first.
    MarkLoaded(UnlockedPath);
}

// Unlike the other loaders, this one does not wait for a later save after an unreadable file. It
// falls through to the initial outfit and writes it at once, which puts the old file aside
// straight away.
void DataManager::LoadLateTemplate() {
    if (File::Exists(LateTemplatePath)) {
        try {
            LateTemplate = ReadPlayerFile<Template>(LateTemplatePath);
            MarkLoaded(LateTemplatePath);
            return;
        } catch (const std::exception& error) {
            MarkUnreadable(LateTemplatePath, error.what(), "the initial outfit");
        }
    }
    LateTemplate = InitialTemplate;
    MarkLoaded(LateTemplatePath);
    WritePlayerFile(LateTemplatePath, templateStr);
}

void DataManager::LoadTemplateLibrary() {
    if (!File::Exists(TemplateLibraryPath)) {
        std::string text = LoadRecordText("Data/TemplateLibrary");
        DataTemplateLibrary = ParseRecordResource<TemplateLibrary>("Data/TemplateLibrary", text);
        MarkLoaded(TemplateLibraryPath);
        WritePlayerFile(TemplateLibraryPath, text);
        return;
    }
    try {
        DataTemplateLibrary = ReadPlayerFile<TemplateLibrary>(TemplateLibraryPath);
    } catch (const std::exception& error) {
        // Set when a stored collection exists but cannot be read; Describe reports it.
        IsException = true;
        MarkUnreadable(TemplateLibraryPath, error.what(), "the initial outfit collection");
        DataTemplateLibrary = LoadRecordResource<TemplateLibrary>("Data/TemplateLibrary");
    }
    MarkLoaded(TemplateLibraryPath);
}

// The data folder marks whether the game has run before. Without it, the initial record is loaded,
// the folder made and the first encrypted file written. With the folder but no file, the initial
// record is used in memory only and reaches the disk with the next save.
void DataManager::LoadUser() {
    if (!Directory::Exists(DataDir)) {
        std::string text = LoadRecordText("Data/User");
        DataUser = ParseRecordResource<User>("Data/User", text);
        MarkLoaded(UserDataPath);
        Directory::CreateDirectory(DataDir);
        WritePlayerFile(UserDataPath, Misc::AesEncrypt(text));
        return;
    }
    if (!File::Exists(UserDataPath)) {
        DataUser = LoadRecordResource<User>("Data/User");
        MarkLoaded(UserDataPath);
        return;
    }
    std::string problem;
    if (auto stored = ReadStoredUser(problem)) {
        DataUser = *stored;
        MarkLoaded(UserDataPath);
        // A stored record with negative coins is still accepted and only logged here; the save
        // methods deal with the count.
        if (VerifyDataUser(""))
            Diagnose(Debug::LogWarning, UserDataPath + " holds " + std::to_string(DataUser.GachaCoin) + " coins");
        return;
    }
    MarkUnreadable(UserDataPath, problem, "the initial player record");
    DataUser = LoadRecordResource<User>("Data/User");
    MarkLoaded(UserDataPath);
}

// Lies beside the pictures folder, not in it, so that one rename can turn it into the finished
// folder.
std::string DataManager::SeedingDir() const { return PicDir + ".seeding"; }

void DataManager::SeedTemplatePics() {
    // An existing folder is taken as complete: single pictures deleted from it are not put back.
    if (Directory::Exists(PicDir)) return;
    // Through the resource root like every resource, so a link there cannot lead outside it.
    const std::string blank = Resources::Resolve("StreamingAssets/TemplatePic", ".png").value_or("");
    std::vector<unsigned char> picture;
    try {
        if (blank.empty()) throw IOError("no StreamingAssets/TemplatePic.png inside the resources");
        picture = File::ReadAllBytes(blank);
    } catch (const IOError& error) {
        Debug::LogError(std::string("blank outfit picture unreadable, outfit pictures not seeded: ") + error.what());
        return;
    }
    if (!IsPng(picture)) {
        Debug::LogError("blank outfit picture " + blank + " is not a PNG, outfit pictures not seeded");
        return;
    }
    // The folder is the "seeded" marker, so it appears only once all ten pictures are in it.
    const std::string filling = SeedingDir();
    DataFolder::MakeFolder(Application::persistentDataPath(), filling);
    // Every slot gets the same blank picture, numbered from 0 to TemplatePicCount - 1.
    for (int n = 0; n < TemplatePicCount; ++n)
        File::WriteAllBytes(filling + "/TemplatePic" + std::to_string(n) + ".png", picture);
    // If the rename throws, the filled folder stays behind, and ClearInterruptedWrites removes it
    // at the next start.
    std::filesystem::rename(filling, PicDir);
}

// Leaves DataUser alone; the caller decides what to do with the result. The stage name moves along
// with the work, so a failure in the second step reads "cannot decrypt: ..." followed by the
// error. On success the problem text is not touched.
std::optional<User> DataManager::ReadStoredUser(std::string& problem) const {
    std::string stage = "read";
    try {
        std::string cipher = File::ReadAllText(UserDataPath, MaxPlayerFileBytes);
        stage = "decrypt";
        std::string plain = Misc::AesDecrypt(cipher);
        stage = "parse";
        return JsonRecord::Parse<User>(plain);
    } catch (const std::exception& error) {
        problem = "cannot " + stage + ": " + error.what();
        return std::nullopt;
    }
}

// Replaces the whole record in memory, so all changes since the last save are dropped, not just
// the coins. If the file cannot be read, the record in memory stays as it was.
bool DataManager::TakeBackStoredUser() {
    std::string problem;
    auto stored = ReadStoredUser(problem);
    if (!stored) {
        Debug::LogWarning("cannot take back the stored player record: " + problem);
        return false;
    }
    DataUser = *stored;
    return true;
}

// True means the coin count is negative, so callers save on false. A count of 0 passes, and the
// argument plays no part in the answer.
bool DataManager::VerifyDataUser(const std::string&) const { return DataUser.GachaCoin < 0; }

void DataManager::SaveUserData() {
    if (!VerifyDataUser("")) {
        SavePlainToCipherText(DataUser, UserDataPath);
        return;
    }
    // With -5 coins in memory and 20 in the file, the stored record returns to memory and nothing
    // is written. If the file is unreadable or negative too, the coins are set to 0 and the record
    // is saved.
    if (TakeBackStoredUser() && !VerifyDataUser("")) return;
    DataUser.GachaCoin = 0;
    SavePlainToCipherText(DataUser, UserDataPath);
}

void DataManager::SaveUserData(const std::string& condition) {
    if (!VerifyDataUser(condition)) {
        SavePlainToCipherText(DataUser, UserDataPath);
        return;
    }
    // Differs from the overload above in its last resort: it neither resets the coins nor saves,
    // but logs the condition and tells the player. The negative count then stays in memory.
    if (TakeBackStoredUser() && !VerifyDataUser(condition)) return;
    Debug::LogWarning("player record not saved (" + condition + "): its coins are negative");
    ShowSaveFailure();
}

void DataManager::ShowSaveFailure() {
    // The native side itself: the bridge component lives with the screens, above this layer.
    if (NativeSide* side = NativeSide::Android()) side->showToast("fail to save data", 0);
}

// Writes the outfit it is given; LateTemplate in memory is not updated here.
void DataManager::SaveLateTemplate(const Template& tmpl) { WritePlayerFile(LateTemplatePath, JsonRecord::Text(tmpl)); }

void DataManager::SaveTemplateLibrary() { WritePlayerFile(TemplateLibraryPath, JsonRecord::Text(DataTemplateLibrary)); }

void DataManager::SaveUnlocked() { WritePlayerFile(UnlockedPath, JsonRecord::Text(DataUnlocked)); }

void DataManager::BackupUserData() { WritePlayerFile(BakUserDataPath, JsonRecord::Text(DataUser)); }

// A refused path is logged and skipped without an exception, so the caller is not told. Failures
// to keep the old file or to write the new one do throw.
void DataManager::WritePlayerFile(const std::string& path, std::string_view text) {
    if (notLoaded.contains(path)) {
        Debug::LogError("not saving " + path + ": its record was never loaded, so the stored file stays as it is");
        return;
    }
    // Has to come before the write, which would otherwise replace the player's only copy. If
    // keeping it fails, the exception stops the write.
    KeepUnreadable(path);
    File::WriteAllText(path, text);
}

void DataManager::StagePlayerFile(Journal& journal, const std::string& path, std::string text) {
    // Part of a larger save: skipping this file would save the rest without it.
    if (notLoaded.contains(path)) throw IOError("not saving " + path + ": its record was never loaded");
    // The old file is put aside before its replacement is staged, under the same rule as in
    // WritePlayerFile.
    KeepUnreadable(path);
    journal.Stage(path, std::move(text));
}

// Acts only on files that MarkUnreadable has listed, and once for each: after the rename the path
// leaves the set, and later saves simply overwrite the new file.
void DataManager::KeepUnreadable(const std::string& path) {
    if (!unreadableFiles.contains(path)) return;
    // Nothing left to keep once the file itself is gone.
    if (KindAt(path) == PathKind::Absent) {
        unreadableFiles.erase(path);
        return;
    }
    std::string kept;
    try {
        // A rename: the file is never read whole, however large, and needs no space.
        kept = File::KeepAside(path);
    } catch (const IOError& error) {
        // Until it is kept, the unreadable file is the only trace of the player's data.
        const std::string message = "not saving " + path + ": cannot keep the unreadable file (" + error.what() + ")";
        Debug::LogError(message);
        throw IOError(message);
    }
    // Done only after the rename has worked. A failed attempt leaves the path listed, so the next
    // save tries again instead of overwriting the file.
    unreadableFiles.erase(path);
    Diagnose(Debug::Log, "kept the unreadable " + path + " as " + kept);
}

void DataManager::MarkLoaded(const std::string& path) {
    notLoaded.erase(path);
    // The backup is never loaded by a step of its own. It is written from the player record, so it
    // may be saved as soon as that record is there.
    if (path == UserDataPath) notLoaded.erase(BakUserDataPath);
}

// Only flags and logs. The caller still has to load the fallback and call MarkLoaded; from then on
// saving is allowed, but the flagged file is moved aside first.
void DataManager::MarkUnreadable(const std::string& path, const std::string& problem, const std::string& fallback) {
    unreadableFiles.insert(path);
    Diagnose(Debug::LogWarning, path + " is unreadable (" + problem + "); playing on with " + fallback);
}

void DataManager::CreateDic() {
    // The values point into DataProps rather than holding copies, so the lists seen through the
    // map are the live ones. All of them must be lists of UnitModel, the one element type these
    // pointers share.
    Category_ListDic = {
        {"01", &DataProps.BrowList},  {"03", &DataProps.MouthList},   {"04", &DataProps.FDecorationList},
        {"05", &DataProps.CheekList}, {"06", &DataProps.GlassesList}, {"25", &DataProps.SocksList},
        {"26", &DataProps.ShoesList}, {"30", &DataProps.EarList},     {"31", &DataProps.HeadList},
        {"32", &DataProps.NeckList},  {"33", &DataProps.HandList},    {"34", &DataProps.MonsterList},
        {"35", &DataProps.TailList},
    };
}

namespace {
PropRecord* FindRecord(std::vector<PropRecord>& records, const NullableString& id) {
    const auto found = std::find_if(records.begin(), records.end(), [&id](const PropRecord& record) { return record.Id == id; });
    // The pointer leads into the vector and is valid only until the vector grows, so it must be
    // used before the next insertion. With duplicate ids the first record wins.
    return found == records.end() ? nullptr : &*found;
}
}  // namespace

// Counts a won prop and returns true only if the prop itself is new. An id longer than six
// characters names a variant: "01000207" is counted in full in OwnedLumpList, and its first six
// characters, "010002", in OwnedPropList. A new variant of a prop already owned therefore returns
// false. The changes go through the given save, which is not committed here; that is left to the
// caller.
bool DataManager::AddUserProp(const PropRecord& pr, PlayerSave& save) {
    constexpr std::size_t propIdLength = 6;
    User& user = save.Record();
    auto& ownedProps = EnsureList(user.OwnedPropList);
    std::string newlyOwned;
    if (pr.Id && pr.Id->size() > propIdLength) {
        const std::string propId = pr.Id->substr(0, propIdLength);
        auto& ownedLumps = EnsureList(user.OwnedLumpList);
        if (PropRecord* variant = FindRecord(ownedLumps, pr.Id)) ++variant->Count;
        else ownedLumps.push_back(pr);
        if (PropRecord* prop = FindRecord(ownedProps, propId)) {
            ++prop->Count;
            return false;
        }
        // Built from the short id instead of copying pr, whose id still carries the variant part.
        ownedProps.emplace_back(propId, EUnlockType::Gacha);
        newlyOwned = propId;
    } else {
        if (PropRecord* prop = FindRecord(ownedProps, pr.Id)) {
            ++prop->Count;
            return false;
        }
        ownedProps.push_back(pr);
        newlyOwned = pr.Id.value_or("");
    }
    // Reached only for a newly owned prop, and part of the same save as the ownership: "010002"
    // sets "late_010002" to 1.
    save.Set({"late_" + newlyOwned, 1});
    return true;
}

// Makes a save of its own for a single unlock, while the overload below joins a save the caller
// already has open.
bool DataManager::UnlockItem(const std::string& id, const std::function<void()>& action) {
    try {
        PlayerSave save("unlockvideo");
        UnlockItem(id, save);
        save.Save();
    } catch (const std::exception& error) {
        Debug::LogError("not unlocked: " + std::string(error.what()));
        return false;
    }
    // Runs only once the save has gone through, and outside the try block, so an exception from
    // the action is not mistaken for a failed unlock.
    if (action) action();
    return true;
}

void DataManager::UnlockItem(const std::string& id, PlayerSave& save) {
    // Appends without looking for the id first; a repeated entry does no harm to
    // Availability::IsUnlocked, which needs just one match.
    EnsureList(save.Unlocks().UnlockedVideoItemList).push_back(id);
}

void DataManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["IsException"] = IsException;
    out["GachaCoin"] = DataUser.GachaCoin;
}
