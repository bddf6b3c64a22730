#include "data/DataManager.h"

#include <algorithm>
#include <filesystem>

#include "data/RecordResource.h"
#include "platform/core/Debug.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/services/NativeSide.h"

namespace {

// Reads a plain player file; the error says why it could not be used.
template <class T>
T ReadPlayerFile(const std::string& path) {
    return JsonRecord::Parse<T>(File::ReadAllText(path));
}

bool IsPng(const std::vector<unsigned char>& bytes) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() > sizeof signature && std::equal(std::begin(signature), std::end(signature), bytes.begin());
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
    // A run killed while saving leaves its half-written temporary files behind.
    for (const std::string& folder : {root, DataDir})
        if (const int removed = Directory::RemoveInterruptedWrites(folder); removed > 0)
            Debug::LogWarning("removed " + std::to_string(removed) + " unfinished save file(s) from " + folder);

    templateStr = LoadRecordText("Data/InitialTemplate");
    InitialTemplate = ParseRecordResource<Template>("Data/InitialTemplate", templateStr);

    DataJsonPropDat = LoadRecordResource<JsonPropData>("Data/Summary");
    DataItem = LoadRecordResource<Items>("Data/Items");
    DataProps = LoadRecordResource<Props>("Data/Props");
    DataLumps = LoadRecordResource<Lumps>("Data/Lumps");
    DataSignItems = LoadRecordResource<SignItems>("Data/SignItems");

    InitializeData();
    CreateDic();
}

void DataManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DataManager::InitializeData() {
    LoadUnlocked();
    LoadLateTemplate();
    LoadTemplateLibrary();
    LoadUser();
    SeedTemplatePics();
}

void DataManager::LoadUnlocked() {
    if (!File::Exists(UnlockedPath)) {
        std::string text = LoadRecordText("Data/Unlocked");
        DataUnlocked = ParseRecordResource<Unlocked>("Data/Unlocked", text);
        WritePlayerFile(UnlockedPath, text);
        return;
    }
    try {
        DataUnlocked = ReadPlayerFile<Unlocked>(UnlockedPath);
    } catch (const std::exception& error) {
        MarkUnreadable(UnlockedPath, error.what(), "the initial unlock lists");
        DataUnlocked = LoadRecordResource<Unlocked>("Data/Unlocked");
    }
}

void DataManager::LoadLateTemplate() {
    if (File::Exists(LateTemplatePath)) {
        try {
            LateTemplate = ReadPlayerFile<Template>(LateTemplatePath);
            return;
        } catch (const std::exception& error) {
            MarkUnreadable(LateTemplatePath, error.what(), "the initial outfit");
        }
    }
    LateTemplate = InitialTemplate;
    WritePlayerFile(LateTemplatePath, templateStr);
}

void DataManager::LoadTemplateLibrary() {
    if (!File::Exists(TemplateLibraryPath)) {
        std::string text = LoadRecordText("Data/TemplateLibrary");
        DataTemplateLibrary = ParseRecordResource<TemplateLibrary>("Data/TemplateLibrary", text);
        WritePlayerFile(TemplateLibraryPath, text);
        return;
    }
    try {
        DataTemplateLibrary = ReadPlayerFile<TemplateLibrary>(TemplateLibraryPath);
    } catch (const std::exception& error) {
        IsException = true;
        MarkUnreadable(TemplateLibraryPath, error.what(), "the initial outfit collection");
        DataTemplateLibrary = LoadRecordResource<TemplateLibrary>("Data/TemplateLibrary");
    }
}

void DataManager::LoadUser() {
    if (!Directory::Exists(DataDir)) {
        Directory::CreateDirectory(DataDir);
        std::string text = LoadRecordText("Data/User");
        DataUser = ParseRecordResource<User>("Data/User", text);
        WritePlayerFile(UserDataPath, Misc::AesEncrypt(text));
        return;
    }
    if (!File::Exists(UserDataPath)) {
        DataUser = LoadRecordResource<User>("Data/User");
        return;
    }
    std::string problem;
    if (auto stored = ReadStoredUser(problem)) {
        DataUser = *stored;
        if (VerifyDataUser("")) Debug::LogWarning(UserDataPath + " holds " + std::to_string(DataUser.GachaCoin) + " coins");
        return;
    }
    MarkUnreadable(UserDataPath, problem, "the initial player record");
    DataUser = LoadRecordResource<User>("Data/User");
}

void DataManager::SeedTemplatePics() {
    if (Directory::Exists(PicDir)) return;
    const std::string blank = Application::streamingAssetsPath() + "/TemplatePic.png";
    std::vector<unsigned char> picture;
    try {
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
    const std::string filling = PicDir + ".seeding";
    Directory::CreateDirectory(filling);
    for (int n = 0; n < TemplatePicCount; ++n)
        File::WriteAllBytes(filling + "/TemplatePic" + std::to_string(n) + ".png", picture);
    std::filesystem::rename(filling, PicDir);
}

std::optional<User> DataManager::ReadStoredUser(std::string& problem) const {
    std::string stage = "read";
    try {
        std::string cipher = File::ReadAllText(UserDataPath);
        stage = "decrypt";
        std::string plain = Misc::AesDecrypt(cipher);
        stage = "parse";
        return JsonRecord::Parse<User>(plain);
    } catch (const std::exception& error) {
        problem = "cannot " + stage + ": " + error.what();
        return std::nullopt;
    }
}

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

bool DataManager::VerifyDataUser(const std::string&) const { return DataUser.GachaCoin < 0; }

void DataManager::SaveUserData() {
    if (!VerifyDataUser("")) {
        SavePlainToCipherText(DataUser, UserDataPath);
        return;
    }
    if (TakeBackStoredUser() && !VerifyDataUser("")) return;
    DataUser.GachaCoin = 0;
    SavePlainToCipherText(DataUser, UserDataPath);
}

void DataManager::SaveUserData(const std::string& condition) {
    if (!VerifyDataUser(condition)) {
        SavePlainToCipherText(DataUser, UserDataPath);
        return;
    }
    if (TakeBackStoredUser() && !VerifyDataUser(condition)) return;
    Debug::LogWarning("player record not saved (" + condition + "): its coins are negative");
    // The native side itself: the bridge component lives with the screens, above this layer.
    if (NativeSide* side = NativeSide::Installed()) side->showToast("fail to save data", 0);
}

void DataManager::SaveLateTemplate(const Template& tmpl) { WritePlayerFile(LateTemplatePath, JsonRecord::Text(tmpl)); }

void DataManager::SaveTemplateLibrary() { WritePlayerFile(TemplateLibraryPath, JsonRecord::Text(DataTemplateLibrary)); }

void DataManager::SaveUnlocked() { WritePlayerFile(UnlockedPath, JsonRecord::Text(DataUnlocked)); }

void DataManager::BackupUserData() { WritePlayerFile(BakUserDataPath, JsonRecord::Text(DataUser)); }

void DataManager::WritePlayerFile(const std::string& path, std::string_view text) {
    if (unreadableFiles.erase(path)) {
        std::string keep = path + ".unreadable";
        for (int n = 1; File::Exists(keep); ++n) keep = path + ".unreadable." + std::to_string(n);
        File::Copy(path, keep);
        Debug::Log("kept the unreadable " + path + " as " + keep);
    }
    File::WriteAllText(path, text);
}

void DataManager::MarkUnreadable(const std::string& path, const std::string& problem, const std::string& fallback) {
    unreadableFiles.insert(path);
    Debug::LogWarning(path + " is unreadable (" + problem + "); playing on with " + fallback);
}

void DataManager::CreateDic() {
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
    return found == records.end() ? nullptr : &*found;
}
}  // namespace

bool DataManager::AddUserProp(const PropRecord& pr) {
    constexpr std::size_t propIdLength = 6;
    auto& ownedProps = EnsureList(DataUser.OwnedPropList);
    std::string newlyOwned;
    if (pr.Id && pr.Id->size() > propIdLength) {
        const std::string propId = pr.Id->substr(0, propIdLength);
        auto& ownedLumps = EnsureList(DataUser.OwnedLumpList);
        if (PropRecord* variant = FindRecord(ownedLumps, pr.Id)) ++variant->Count;
        else ownedLumps.push_back(pr);
        if (PropRecord* prop = FindRecord(ownedProps, propId)) {
            ++prop->Count;
            return false;
        }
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
    PlayerPrefs::SetInt("late_" + newlyOwned, 1);
    return true;
}

void DataManager::UnlockItem(const std::string& id, const std::function<void()>& action) {
    if (action) action();
    EnsureList(DataUnlocked.UnlockedVideoItemList).push_back(id);
    SaveUnlocked();
}
