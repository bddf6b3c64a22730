// Start-up over a data folder where something other than the game's own stands where a player
// file or folder belongs: a link, a FIFO, a file in a folder's place. It is kept aside like an
// unreadable file, never followed, the game plays on and saves into its own entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Game.h"
#include "data/DataDirFixture.h"
#include "platform/io/Files.h"
#include "platform/io/PlayerPrefs.h"
#include "support/ProgramEngine.h"

namespace fs = std::filesystem;

namespace {

// One row of the table: an entry left by the earlier run, what takes its place, and what the next
// start makes of it. The coins tell whether the player's record was still reached: 250 if so, 100
// if the game had to begin a new one.
struct Obstacle {
    const char* name;
    const char* entry;  // below the data folder
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    PathKind kept;  // what stands at "<entry>.unreadable" afterwards
    int coins;      // in play after start-up (the earlier run saved 250)
};

// Every path below `folder` (links not followed) with its size and a hash of its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> found;
    // By default this iterator does not descend into links to folders, so a snapshot stays within
    // the folder it was given.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::ostringstream bytes;
        if (entry.is_regular_file()) bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        // Two snapshots are equal only if paths, sizes and hashes all agree. The hash need only be
        // stable within one run of the program, as both snapshots of a test are taken in the same
        // one. Whatever is not a regular file counts as a folder.
        found[entry.path().string()] = entry.is_regular_file() ? std::to_string(bytes.str().size()) + " bytes, hash " +
                                                                     std::to_string(std::hash<std::string>{}(bytes.str()))
                                                               : "folder";
    }
    return found;
}

class InTheDataFolder : public DataDirFixture, public testing::WithParamInterface<Obstacle> {};

TEST_P(InTheDataFolder, IsKeptAsideAndTheGameSavesIntoItsOwn) {
    const auto& c = GetParam();
    auto& first = StartDataManager();
    first.DataUser.GachaCoin = 250;
    // Writes the record, so that the entry exists when the obstacle replaces it and 250 coins are
    // there to be found or missed.
    first.SaveUserData();
    const fs::path outside = root / "outside", at = data / c.entry;
    fs::create_directories(outside);
    c.make(at, outside);
    // Taken after the obstacle is made, since that may itself move an entry outside.
    const auto before = Snapshot(outside);
    // Drops the log of the first start, so that the text searched below comes from the restart
    // alone.
    TakeLog();

    auto& manager = Restart();
    const std::string log = TakeLog();
    EXPECT_NE(log.find(at.string() + " is "), std::string::npos) << log;
    EXPECT_NE(log.find("kept it aside as " + at.string() + ".unreadable"), std::string::npos) << log;
    EXPECT_EQ(log.find("start-up went on after"), std::string::npos) << log;
    // For a linked entry this must be the link itself, renamed, and not a copy of what it points
    // to.
    EXPECT_EQ(KindAt(at.string() + ".unreadable"), c.kept);
    EXPECT_EQ(manager.DataUser.GachaCoin, c.coins);

    // Each kind of save is forced once, since a write that still went through a link would show in
    // the snapshot of the outside folder.
    manager.SaveUserData();
    manager.SaveUnlocked();
    manager.SaveLateTemplate(manager.LateTemplate);
    manager.SaveTemplateLibrary();
    for (const char* file : {"Data/vbtufbse.aj", "Unlocked.json", "LateTemplate.json", "TemplateLibrary.json"})
        EXPECT_EQ(KindAt((data / file).string()), PathKind::File) << file;
    EXPECT_EQ(Directory::GetFiles((data / "TemplatePics").string(), "*.png").size(),
              static_cast<std::size_t>(DataManager::TemplatePicCount));
    EXPECT_EQ(Snapshot(outside), before) << "written outside the data folder";

    // A third start finds only the game's own entries: the coins stay as they were and nothing
    // more is put aside. The log was emptied after the second start, so this also covers the
    // saves.
    auto& next = Restart();
    EXPECT_EQ(next.DataUser.GachaCoin, c.coins);
    EXPECT_EQ(TakeLog().find("kept it aside"), std::string::npos);
}

// The earlier run's entry moves outside and a link takes its place.
std::function<void(const fs::path&, const fs::path&)> MovedOutAndLinked() {
    return [](const fs::path& at, const fs::path& outside) {
        const fs::path moved = outside / at.filename();
        fs::rename(at, moved);
        // Asks about the moved entry, because nothing stands at the old path any more. The data
        // stays readable through the link, so a game that followed it would show 250 coins where
        // the table expects 100.
        if (fs::is_directory(moved)) fs::create_directory_symlink(moved, at);
        else fs::create_symlink(moved, at);
    };
}

// The old entry goes first because mkfifo fails on a path that exists. Opening a FIFO to read
// normally blocks until a writer comes, so a start-up that simply opened it would hang.
void Fifo(const fs::path& at, const fs::path&) {
    fs::remove(at);
    ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
}

void PlainFile(const fs::path& at, const fs::path&) {
    // Clears a whole folder with its contents, which a plain remove would refuse.
    fs::remove_all(at);
    std::ofstream(at) << "not a folder";
}

void Folder(const fs::path& at, const fs::path&) {
    fs::remove(at);
    // The inner folder keeps this one from being empty, so it cannot be cleared away by a plain
    // remove.
    fs::create_directories(at / "inside");
}

// Rows that block the Data folder or the record in it expect 100 coins. The others leave the
// record alone and keep 250, whatever happens to their own entry.
INSTANTIATE_TEST_SUITE_P(
    EachEntry, InTheDataFolder,
    testing::Values(Obstacle{"LinkedRecordFolder", "Data", MovedOutAndLinked(), PathKind::Link, 100},
                    Obstacle{"LinkedPictureFolder", "TemplatePics", MovedOutAndLinked(), PathKind::Link, 250},
                    Obstacle{"LinkedRecord", "Data/vbtufbse.aj", MovedOutAndLinked(), PathKind::Link, 100},
                    Obstacle{"LinkedUnlockList", "Unlocked.json", MovedOutAndLinked(), PathKind::Link, 250},
                    Obstacle{"LinkedCollection", "TemplateLibrary.json", MovedOutAndLinked(), PathKind::Link, 250},
                    Obstacle{"FifoForTheLastOutfit", "LateTemplate.json", Fifo, PathKind::Other, 250},
                    Obstacle{"FifoForTheRecord", "Data/vbtufbse.aj", Fifo, PathKind::Other, 100},
                    Obstacle{"PlainFileWhereTheRecordFolderGoes", "Data", PlainFile, PathKind::File, 100},
                    Obstacle{"PlainFileWhereThePicturesGo", "TemplatePics", PlainFile, PathKind::File, 250},
                    Obstacle{"FolderWhereTheUnlockListGoes", "Unlocked.json", Folder, PathKind::Folder, 250}),
    [](const auto& info) { return info.param.name; });

// The whole game over a data folder whose every entry the game makes links outside it: it plays
// a sign-in, a mail, a slot save and a screenshot for the gallery into entries of its own, and
// nothing outside changes.
TEST(HostileDataFolder, TheGameNeverWritesThroughALink) {
    TempDir temp;
    const fs::path data = fs::path(temp.path()) / "data", outside = fs::path(temp.path()) / "outside";
    const char* folders[] = {"Data", "TemplatePics", "Mail", "Pictures", "cache"};
    const char* files[] = {"prefs.sqlite", "analytics.jsonl"};
    fs::create_directories(data);
    for (const char* name : folders) {
        fs::create_directories(outside / name);
        // Gives each outside folder some content, so that a deletion or an overwrite there shows
        // in the snapshot as well as a new file.
        std::ofstream(outside / name / "keep") << "not the game's";
        fs::create_directory_symlink(outside / name, data / name);
    }
    for (const char* name : files) {
        std::ofstream(outside / name) << "not the game's";
        fs::create_symlink(outside / name, data / name);
    }
    const auto before = Snapshot(outside);
    // The link leads to plain text, which is no database, so opening the store has to fail once;
    // the error is announced before the game starts.
    ExpectErrorLogged("key-value store " + (data / "prefs.sqlite").string() + " could not be opened");

    Debug::SetEcho(false);
    Options options;
    options.headless = true;
    options.dataDir = data.string();
    options.resourceDir = LUMIDOLL_RESOURCE_DIR;
    // Declared before this test's engine and game, so it is destroyed after both.
    ProgramEngineSetAside aside;
    Engine engine(EngineSettingsOf(options));
    Game game(options);
    game.Start();
    Driver driver{game};
    // The clock is fixed at 01:00 UTC with an offset of nine hours, which is 10:00 on the same
    // day, so the sign-in date is known. The frames and waits between taps give panels time to
    // open and close before the next one is needed.
    const char* script[] = {"clock offset +09:00",
                            "clock utc 2026-12-24T01:00:00Z",
                            "prefs set NextRun int 1",
                            "load-scene Main",
                            "frames 30",
                            "tap Canvas/GamePanel/SigninPanel/Box/SigninItemsContainer/Day1/Status",
                            "frames 20",
                            "tap **/GetCoinBtn",
                            "wait 1",
                            "tap **/ExtraBackBox/CloseBtn",
                            "wait 1",
                            "tap Canvas/GamePanel/SigninPanel/Box/CloseBtn",
                            "wait 1",
                            "tap Canvas/GamePanel/FadeBtns/RightUpBtns/SetBtn",
                            "wait 1",
                            "tap Canvas/GamePanel/SettingPanel/BacBox/Email3Btn",
                            "tap Canvas/GamePanel/SettingPanel/BacBox/CloseBtn",
                            "wait 1",
                            "tap Canvas/Menus/FirMenu/Collect",
                            "frames 40",
                            "tap **/Item2/Mask/Body/TemplateBtn",
                            "tap Canvas/Menus/CollectionMenu/TemplatePanel/SaveBtn",
                            "frames 2",
                            "tap Canvas/Menus/ArrowBtn",
                            "frames 30",
                            "tap Canvas/Menus/RightDownBtns/ScreenshotBtn",
                            "tap Canvas/GamePanel/SharePanel/BacBox/SaveBtn"};
    for (const char* line : script) {
        const auto answer = nlohmann::json::parse(driver.Execute(line));
        // Every command must succeed, since a tap that missed its button would leave a write
        // untried and the snapshot unchanged for the wrong reason.
        EXPECT_EQ(answer.value("ok", false), true) << line << ": " << answer.dump();
    }
    EXPECT_EQ(PlayerPrefs::GetString("SignDate"), "2026-12-24");
    // The world is cleared and the store closed before the files are compared, so that writes made
    // while shutting down are seen too.
    World::Instance().Clear();
    PlayerPrefs::Close();

    EXPECT_EQ(Snapshot(outside), before) << "written outside the data folder";
    for (const char* name : folders) {
        EXPECT_EQ(KindAt((data / name).string() + ".unreadable"), PathKind::Link) << name;
        EXPECT_EQ(KindAt((data / name).string()), PathKind::Folder) << name;
    }
    for (const char* name : files) {
        EXPECT_EQ(KindAt((data / name).string() + ".unreadable"), PathKind::Link) << name;
        EXPECT_EQ(KindAt((data / name).string()), PathKind::File) << name;
    }
    // One file for each action of the script: the player's record, the picture of the slot saved
    // through Item2, and the mail that was opened.
    for (const fs::path& written :
         {data / "Data" / "vbtufbse.aj", data / "TemplatePics" / "TemplatePic2.png", data / "Mail" / "Mail0.txt"})
        EXPECT_EQ(KindAt(written.string()), PathKind::File) << written;
    EXPECT_EQ(Directory::GetFiles((data / "Pictures" / "Lumidoll").string(), "Lumidoll*.png").size(), 1u);
    EXPECT_GT(fs::file_size(data / "analytics.jsonl"), 0u);
}

}  // namespace
