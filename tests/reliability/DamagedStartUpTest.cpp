// Start-up over what a killed run or a failing disk leaves behind, beyond the damaged player
// files of the data tests: half-written temporary files, an interrupted picture seeding, a
// damaged backup, and a damaged key-value store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>

#include <sqlite3.h>

#include "data/DataDirFixture.h"
#include "data/Misc.h"
#include "platform/io/Files.h"
#include "platform/io/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    File::WriteAllText(file.string(), bytes);
}

// `leave` gets the data folder and runs between two starts, after the saves. `name` becomes the
// test's suffix, so it must be unique and hold only letters, digits or underscores.
struct Leftover {
    const char* name;
    std::function<void(const fs::path& data)> leave;
};

class KilledRunLeftover : public DataDirFixture, public testing::WithParamInterface<Leftover> {};

// The first start saves 75 coins and one unlocked video, then the leftover is planted, and a
// second start must read those values back. The half-written record was made from 5 coins, so
// finding 75 also shows that its content was not taken.
TEST_P(KilledRunLeftover, IsIgnoredAndTheSavedFilesAreRead) {
    auto& first = StartDataManager();
    first.DataUser.GachaCoin = 75;
    first.SaveUserData();
    first.DataUnlocked.UnlockedVideoItemList->push_back("200001");
    first.SaveUnlocked();
    GetParam().leave(data);
    TakeLog();

    auto& next = Restart();
    const std::string log = TakeLog();
    EXPECT_EQ(log.find("unreadable"), std::string::npos) << log;
    EXPECT_EQ(next.DataUser.GachaCoin, 75);
    EXPECT_EQ(ItemsOf(next.DataUnlocked.UnlockedVideoItemList), std::vector<std::string>{"200001"});
    EXPECT_FALSE(next.IsException);
    // A count alone would accept a cut-short picture. Comparing bytes with the shipped blank
    // rejects one, such as the 6-byte stub that PictureSeedingCutShort leaves.
    const std::string blank = Read(FixtureRoot() / "StreamingAssets" / "TemplatePic.png");
    const auto pictures = Directory::GetFiles((data / "TemplatePics").string(), "*.png");
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(DataManager::TemplatePicCount));
    for (const auto& picture : pictures) EXPECT_EQ(Read(picture), blank) << picture;
    // Counts entries of any name, because the "*.png" search above does not match a leftover such
    // as .TemplatePic3.png.k1LL3d.
    const auto entries = std::distance(fs::directory_iterator(data / "TemplatePics"), fs::directory_iterator());
    EXPECT_EQ(entries, DataManager::TemplatePicCount) << "leftovers beside the pictures";
    EXPECT_FALSE(fs::exists(data / "TemplatePics.seeding"));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, KilledRunLeftover,
    testing::Values(
        Leftover{"HalfWrittenRecordBesideTheRecord",
                 [](const fs::path& data) {
                     // Encrypted whole and then cut, so the file holds half of a real cipher text,
                     // not a complete encryption of a shorter text.
                     const std::string cipher = Misc::AesEncrypt(R"({"GachaCoin":5})");
                     Put(data / "Data" / ".vbtufbse.aj.k1LL3d", cipher.substr(0, cipher.size() / 2));
                 }},
        Leftover{"HalfWrittenUnlockListBesideIt",
                 [](const fs::path& data) { Put(data / ".Unlocked.json.k1LL3d", R"({"UnlockedVideoItemList":["2000)"); }},
        Leftover{"DamagedBackup", [](const fs::path& data) { Put(data / "Data" / "bak.aj", R"({"GachaCoin":)"); }},
        Leftover{"PictureSeedingCutShort",
                 [](const fs::path& data) {
                     // With the finished folder gone, only one stub in the seeding folder remains,
                     // so the next start has to produce the full set of pictures.
                     fs::remove_all(data / "TemplatePics");
                     Put(data / "TemplatePics.seeding" / "TemplatePic0.png", "\x89PNG\r\n");
                 }},
        Leftover{"HalfWrittenPictureBesideThePictures",
                 [](const fs::path& data) { Put(data / "TemplatePics" / ".TemplatePic3.png.k1LL3d", "\x89PN"); }},
        Leftover{"SeedingFolderBesideSeededPictures",
                 [](const fs::path& data) { Put(data / "TemplatePics.seeding" / ".TemplatePic4.png.k1LL3d", "\x89PNG\r\n"); }}),
    [](const auto& info) { return info.param.name; });

struct StoreDamage {
    const char* name;
    std::function<void(const fs::path& store)> damage;
    bool keptAside;  // false where nothing of the store was left to keep
};

class DamagedStore : public DataDirFixture, public testing::WithParamInterface<StoreDamage> {
protected:
    // The test body ends with the store open, so it is closed here before the base fixture tears
    // down, even when a check threw or returned early.
    void TearDown() override {
        PlayerPrefs::Close();
        DataDirFixture::TearDown();
    }
};

TEST_P(DamagedStore, StartsFreshKeepsTheDamagedFileAndSavesAgain) {
    const fs::path store = data / "prefs.sqlite";
    fs::create_directories(data);
    PlayerPrefs::Open(store.string());
    // Four values of 3000 bytes make 12000, more than one 4096-byte page can hold, so junk written
    // from offset 4096 on has pages to hit.
    for (const char* key : {"sign_0", "sign_1", "sign_2", "sign_3"})
        PlayerPrefs::SetString(key, std::string(3000, 'x'));  // several pages
    PlayerPrefs::Close();
    GetParam().damage(store);
    // Read before the store is opened again, so the copy kept aside can be compared byte for byte
    // with the file as it was damaged.
    const std::string damaged = Read(store);
    TakeLog();

    EXPECT_NO_THROW(PlayerPrefs::Open(store.string()));
    const std::string log = TakeLog();
    if (GetParam().keptAside) {
        ExpectErrorLogged("key-value store " + store.string() + " could not be opened; kept it as");
        EXPECT_NE(log.find(store.string()), std::string::npos) << log;
        EXPECT_EQ(Read(store.string() + ".unreadable"), damaged);
    }
    // This matters for the foreign tables too: their single row is named sign_0 and must not show
    // up as a saved key.
    EXPECT_FALSE(PlayerPrefs::HasKey("sign_0"));
    PlayerPrefs::SetInt("SignDays", 3);
    StartDataManager();  // the game's start-up goes on over the fresh store

    // Reopening makes the value come from the file, which shows that the fresh store really saves.
    PlayerPrefs::Close();
    PlayerPrefs::Open(store.string());
    EXPECT_EQ(PlayerPrefs::GetInt("SignDays"), 3);
}

// Overwrites the file from `offset` on with junk, keeping its length.
void Junk(const fs::path& file, std::size_t offset) {
    // The letter depends on the absolute offset: byte 16 becomes 'q', byte 4096 becomes 'o'. A
    // file no longer than `offset` stays unchanged.
    std::string bytes = File::ReadAllText(file.string());
    for (std::size_t i = offset; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    File::WriteAllText(file.string(), bytes);
}

// A store file that another program made: the table is named alike but is not ours.
std::function<void(const fs::path&)> ForeignTable(const char* schema, const char* row) {
    return [schema, row](const fs::path& store) {
        // The old store already has a prefs table, so CREATE TABLE would fail unless the file is
        // removed first.
        fs::remove(store);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string(schema) + row;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
}

// SQLite takes a zero-length file as a new, empty database, so "Empty" expects no error and no
// copy. "HeaderOverwritten" starts at 16 to spare the 16-byte magic string: the file still claims
// to be a database, but the rest of its header is junk. The foreign tables are intact databases,
// so only their columns or rows can give them away.
INSTANTIATE_TEST_SUITE_P(
    EachKind, DamagedStore,
    testing::Values(
        StoreDamage{"Empty", [](const fs::path& store) { fs::resize_file(store, 0); }, false},
        StoreDamage{"CutInHalf", [](const fs::path& store) { fs::resize_file(store, fs::file_size(store) / 2); }, true},
        StoreDamage{"PagesAfterTheFirstOverwritten", [](const fs::path& store) { Junk(store, 4096); }, true},
        StoreDamage{"HeaderOverwritten", [](const fs::path& store) { Junk(store, 16); }, true},
        StoreDamage{"ForeignTableOfOtherColumns",
                    ForeignTable("CREATE TABLE prefs(name TEXT, score INTEGER);", "INSERT INTO prefs VALUES('sign_0', 3);"),
                    true},
        StoreDamage{
            "ForeignTableWithANullKind",
            ForeignTable("CREATE TABLE prefs(key TEXT, kind TEXT, value);", "INSERT INTO prefs VALUES('sign_0', NULL, 'x');"),
            true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
