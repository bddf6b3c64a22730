// Faults of the disk and of the files themselves must never cost the player a stored record:
// each start-up step fails alone, a record that was not loaded is never saved, an unreadable
// file is kept aside before anything replaces it, and files past the size and nesting limits
// are unreadable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "DataDirFixture.h"
#include "data/Misc.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "support/FullDisk.h"

namespace fs = std::filesystem;

namespace {

// A rename keeps a file's inode number, while a copy gets a new one, so equal numbers before and
// after show that the file was moved. Gives 0 when the file cannot be examined.
ino_t Inode(const fs::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    File::WriteAllText(file.string(), text);
}

class PlayerDataSafety : public DataDirFixture {
protected:
    // What an earlier run left: 250 coins, one unlocked prop, a last outfit with glasses.
    void EarlierRun() {
        auto& first = StartDataManager();
        // 250 differs from the 100 coins of a first run, so the coin count alone tells whether the
        // stored record was loaded or the initial one was used.
        first.DataUser.GachaCoin = 250;
        first.SaveUserData();
        first.UnlockItem("200001");
        // The glasses go on a copy of the initial outfit. Their id is the mark by which
        // WearsGlasses later tells the stored outfit from the initial one.
        Template outfit = first.InitialTemplate;
        auto glasses = std::make_shared<UnitModel>();
        glasses->Id = "060001";
        glasses->Category = "Faces/Glasses";
        EnsureList(outfit.UnitList).push_back(glasses);
        first.SaveLateTemplate(outfit);
        // Ends the run: the next start has to read its records from disk, and the log it leaves
        // holds only its own messages.
        World::Instance().Clear();
        TakeLog();
    }

    // Decrypts and parses the file itself, so the answer shows what is on disk, whatever a running
    // manager holds in memory.
    int StoredCoins() const { return JsonRecord::Parse<User>(Misc::AesDecrypt(Read(data / "Data" / "vbtufbse.aj"))).GachaCoin; }

    static bool WearsGlasses(const Template& outfit) {
        // Entries of the list may be null, so the pointer is tested before its id.
        for (const auto& unit : ItemsOf(outfit.UnitList))
            if (unit && unit->Id == "060001") return true;
        return false;
    }
};

struct StartUpFault {
    const char* name;
    std::function<void(const fs::path& data)> make;  // the fault, made after an earlier run
    bool diskFull;                                   // during start-up
    const char* failedFile;                          // below the data folder, named in the log
    int coins;                                       // in play after start-up
};

class StartUpStep : public PlayerDataSafety, public testing::WithParamInterface<StartUpFault> {};

TEST_P(StartUpStep, FailsAloneAndTheOtherRecordsLoad) {
    const auto& c = GetParam();
    EarlierRun();
    c.make(data);

    // The disk is full for as long as the FullDisk object lives. The optional lets a row choose
    // the fault, and the reset right after start-up gives the later save its space back.
    std::optional<FullDisk> full;
    if (c.diskFull) full.emplace();
    auto& manager = StartDataManager();
    full.reset();

    ExpectErrorLogged("start-up went on after");
    const std::string log = TakeLog();
    EXPECT_NE(log.find((data / c.failedFile).string()), std::string::npos) << log;
    // These values come from the records the fault did not touch. A start-up that stopped at the
    // failing step would leave some of them empty.
    EXPECT_EQ(manager.Category_ListDic.size(), 13u);
    EXPECT_EQ(manager.DataUser.GachaCoin, c.coins);
    EXPECT_EQ(ItemsOf(manager.DataSignItems.SignItemList).size(), 15u);
    EXPECT_TRUE(WearsGlasses(manager.LateTemplate));

    // Saving afterwards writes what is in play, never zero coins over the stored record.
    try {
        manager.SaveUserData();
    } catch (const IOError&) {
        // where the record has no folder to go to
    }
    // The save above is allowed to fail, so the stored coins are compared only when the record
    // file exists.
    if (fs::exists(data / "Data" / "vbtufbse.aj")) {
        EXPECT_EQ(StoredCoins(), c.coins);
    }
}

// Each row removes something that start-up has to write again and then fills the disk, so the
// write fails while the earlier record is intact. That is why 250 coins are expected in play in
// both rows.
INSTANTIATE_TEST_SUITE_P(
    EachFault, StartUpStep,
    testing::Values(StartUpFault{"DiskFullWhenTheUnlockListIsRewritten",
                                 [](const fs::path& data) { fs::remove(data / "Unlocked.json"); }, true, "Unlocked.json", 250},
                    StartUpFault{"DiskFullWhenThePicturesAreSeeded",
                                 [](const fs::path& data) { fs::remove_all(data / "TemplatePics"); }, true, "TemplatePics", 250}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerDataSafety, FirstRunOnAFullDiskStartsWithTheInitialRecords) {
    {
        FullDisk full;
        auto& manager = StartDataManager();
        // With no stored record and no room to write one, play still begins from the initial
        // values, and the failed writes do not count as an exception of the manager.
        EXPECT_EQ(manager.DataUser.GachaCoin, 100);
        EXPECT_EQ(manager.Category_ListDic.size(), 13u);
        EXPECT_TRUE(manager.LateTemplate.Skin);
        EXPECT_FALSE(manager.IsException);
    }
    ExpectErrorLogged("start-up went on after");
    // The full disk ended with the block above, so this start can write what the first could not.
    // The last outfit on disk must then equal the shipped one byte for byte.
    Restart();
    EXPECT_EQ(Read(data / "LateTemplate.json"), Shipped("InitialTemplate"));
}

// A catalogue fault stops start-up before any player file is read: nothing may be written.
TEST_F(PlayerDataSafety, ARecordThatWasNotLoadedIsNeverSaved) {
    EarlierRun();
    const fs::path resources = root / "resources";
    // The resources are copied first, so the catalogue file can be removed without touching the
    // fixtures other tests read.
    fs::copy(FixtureRoot(), resources, fs::copy_options::recursive);
    fs::remove(resources / "Data" / "Summary.json");
    Resources::SetRoot(resources.string());
    // The bytes of the four player files as the earlier run left them, to be compared after the
    // attempts to save.
    std::map<fs::path, std::string> before;
    for (const char* file : {"Data/vbtufbse.aj", "Unlocked.json", "LateTemplate.json", "TemplateLibrary.json"})
        before[data / file] = Read(data / file);

    ExpectErrorLogged("Awake failed: resource Data/Summary is missing");
    ExpectErrorLogged(": its record was never loaded, so the stored file stays as it is");
    ExpectErrorLogged("not unlocked: nothing saved (unlockvideo)");
    auto& manager = StartDataManager();
    TakeLog();
    // Together these calls try to write all four files in the snapshot as well as the backup. The
    // manager holds only initial values here, so a single write getting through would replace the
    // player's 250 coins or the last outfit.
    manager.SaveUserData();
    manager.SaveUserData("unlockprop");
    manager.BackupUserData();
    manager.UnlockItem("200002");
    manager.SaveLateTemplate(manager.LateTemplate);
    manager.SaveTemplateLibrary();

    const std::string log = TakeLog();
    // Both halves matter: the bytes are unchanged, and the log names the file and gives the reason
    // it was not saved.
    for (const auto& [file, text] : before) {
        EXPECT_EQ(Read(file), text) << file;
        EXPECT_NE(log.find("not saving " + file.string() + ": its record was never loaded"), std::string::npos) << log;
    }
    // A backup taken from a record that was never loaded would hold the wrong values too, so none
    // may appear.
    EXPECT_FALSE(fs::exists(data / "Data" / "bak.aj"));
    EXPECT_EQ(StoredCoins(), 250);
}

struct UnreadableFile {
    const char* name;
    const char* file;
    std::function<void(DataManager&)> save;
};

class UnreadableFileKept : public PlayerDataSafety, public testing::WithParamInterface<UnreadableFile> {};

// A full disk, freed mid-run: the unreadable bytes must outlive every failed save.
TEST_P(UnreadableFileKept, BeforeAnythingReplacesIt) {
    const auto& c = GetParam();
    EarlierRun();
    // The kept file stands beside the original under its full name with an ending added:
    // LateTemplate.json becomes LateTemplate.json.unreadable.
    const fs::path file = data / c.file, kept = file.string() + ".unreadable";
    const std::string damaged = "{\"damaged";
    Put(file, damaged);

    // The damaged last outfit is rewritten at start, on the full disk.
    if (std::string(c.file) == "LateTemplate.json") ExpectErrorLogged("start-up went on after loading the last outfit failed");
    FullDisk full;
    auto& manager = StartDataManager();
    // The second attempt matters because the original name is already vacant by then: it must
    // neither lose nor overwrite the bytes kept by the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TakeLog();
        EXPECT_THROW(c.save(manager), IOError) << "a save on a full disk reported success";
        // Kept aside by a rename, which needs no space; nothing stands in its place.
        EXPECT_EQ(Read(kept), damaged);
        EXPECT_FALSE(fs::exists(file));
    }

    full.Free();
    // With space available the same save goes through, and the new file stands beside the kept
    // one.
    c.save(manager);
    EXPECT_EQ(Read(kept), damaged);
    EXPECT_NE(Read(file), damaged);
    // The log is emptied first, so the word could only come from the restart. Its absence shows
    // that the file just written can be read back.
    TakeLog();
    EXPECT_NO_THROW(Restart());
    EXPECT_EQ(TakeLog().find("unreadable"), std::string::npos);
}

// However large, the unreadable file is renamed, never read or copied.
TEST_P(UnreadableFileKept, AsTheVeryFileHoweverLarge) {
    const auto& c = GetParam();
    EarlierRun();
    const fs::path file = data / c.file, kept = file.string() + ".unreadable";
    fs::resize_file(file, 1ull << 30);  // sparse: a copy would read and write a gigabyte
    const auto inode = Inode(file);

    auto& manager = StartDataManager();
    c.save(manager);
    // The same inode number proves that the kept file is the original itself and not a copy of it.
    EXPECT_EQ(Inode(kept), inode);
    EXPECT_EQ(fs::file_size(kept), 1ull << 30);
    // The replacement must stay under the size limit, or the next start would refuse it as well.
    EXPECT_LT(fs::file_size(file), DataManager::MaxPlayerFileBytes);
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, UnreadableFileKept,
    testing::Values(UnreadableFile{"Record", "Data/vbtufbse.aj", [](DataManager& m) { m.SaveUserData(); }},
                    UnreadableFile{"Unlocked", "Unlocked.json", [](DataManager& m) { m.SaveUnlocked(); }},
                    UnreadableFile{"LastOutfit", "LateTemplate.json", [](DataManager& m) { m.SaveLateTemplate(m.LateTemplate); }},
                    UnreadableFile{"Collection", "TemplateLibrary.json", [](DataManager& m) { m.SaveTemplateLibrary(); }}),
    [](const auto& info) { return info.param.name; });

// One file pushed past a limit. The logged text is the part of the message that tells which limit
// was hit.
struct OutsizedFile {
    const char* name;
    const char* file;
    std::function<void(const fs::path& file)> make;
    const char* logged;
};

class OutsizedPlayerFile : public PlayerDataSafety, public testing::WithParamInterface<OutsizedFile> {};

TEST_P(OutsizedPlayerFile, IsUnreadableKeptAndTheInitialRecordPlays) {
    const auto& c = GetParam();
    EarlierRun();
    const fs::path file = data / c.file;
    c.make(file);
    // Taken before start-up, because the file may carry another name afterwards.
    const auto size = fs::file_size(file);

    auto& manager = StartDataManager();
    const std::string log = TakeLog();
    EXPECT_NE(log.find(file.string() + " is unreadable"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // Only a damaged coin record falls back to 100; damage to another file must leave the 250
    // coins alone. The std::string is needed because == on two char pointers would compare
    // addresses, not text.
    EXPECT_EQ(manager.DataUser.GachaCoin, c.file == std::string("Data/vbtufbse.aj") ? 100 : 250);
    if (c.file == std::string("LateTemplate.json")) {
        EXPECT_FALSE(WearsGlasses(manager.LateTemplate));
    }
    const fs::path kept = file.string() + ".unreadable";
    // The file may have been moved aside already or may still stand under its own name. Either way
    // it must have its full size.
    EXPECT_EQ(fs::exists(kept) ? fs::file_size(kept) : fs::file_size(file), size);
}

// The brackets balance, so only the depth is at fault: with "{\"UnitList\":", 2 levels and "}" the
// text is {"UnitList":[[]]}.
std::string Deep(const std::string& before, int levels, const std::string& after) {
    return before + std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']') +
           after;
}

// Two rows break the size limit and two the nesting limit. 100u << 20 is 104,857,600 bytes. A
// million levels take about two million characters, one bracket each way per level, and must be
// reported for their depth, not their size.
INSTANTIATE_TEST_SUITE_P(
    EachLimit, OutsizedPlayerFile,
    testing::Values(OutsizedFile{"CollectionOf100MB", "TemplateLibrary.json",
                                 [](const fs::path& file) { fs::resize_file(file, 100u << 20); }, "larger than"},
                    OutsizedFile{"RecordOf100MB", "Data/vbtufbse.aj",
                                 [](const fs::path& file) { fs::resize_file(file, 100u << 20); }, "larger than"},
                    OutsizedFile{"UnlockListAMillionLevelsDeep", "Unlocked.json",
                                 [](const fs::path& file) { Put(file, Deep("{\"UnlockedVideoItemList\":", 1'000'000, "}")); },
                                 "nested deeper than"},
                    OutsizedFile{"LastOutfitAMillionLevelsDeep", "LateTemplate.json",
                                 [](const fs::path& file) { Put(file, Deep("{\"UnitList\":", 1'000'000, "}")); },
                                 "nested deeper than"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
