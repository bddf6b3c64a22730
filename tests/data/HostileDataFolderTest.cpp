// Start-up over a data folder where something other than the game's own stands where a player
// file or folder belongs: a link, a FIFO, a file in a folder's place. It is kept aside like an
// unreadable file, never followed, the game plays on and saves into its own entries.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "DataDirFixture.h"
#include "platform/io/Files.h"

namespace fs = std::filesystem;

namespace {

struct Obstacle {
    const char* name;
    const char* entry;  // below the data folder
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    PathKind kept;  // what stands at "<entry>.unreadable" afterwards
    int coins;      // in play after start-up (the earlier run saved 250)
};

class InTheDataFolder : public DataDirFixture, public testing::WithParamInterface<Obstacle> {
protected:
    // Every path below `folder` with its bytes (links not followed).
    static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            found[entry.path().string()] = entry.is_regular_file() ? Read(entry.path()) : "folder";
        return found;
    }
};

TEST_P(InTheDataFolder, IsKeptAsideAndTheGameSavesIntoItsOwn) {
    const auto& c = GetParam();
    auto& first = StartDataManager();
    first.DataUser.GachaCoin = 250;
    first.SaveUserData();
    const fs::path outside = root / "outside", at = data / c.entry;
    fs::create_directories(outside);
    c.make(at, outside);
    const auto before = Snapshot(outside);
    TakeLog();

    auto& manager = Restart();
    const std::string log = TakeLog();
    EXPECT_NE(log.find(at.string() + " is "), std::string::npos) << log;
    EXPECT_NE(log.find("kept it aside as " + at.string() + ".unreadable"), std::string::npos) << log;
    EXPECT_EQ(log.find("start-up went on after"), std::string::npos) << log;
    EXPECT_EQ(KindAt(at.string() + ".unreadable"), c.kept);
    EXPECT_EQ(manager.DataUser.GachaCoin, c.coins);

    manager.SaveUserData();
    manager.SaveUnlocked();
    manager.SaveLateTemplate(manager.LateTemplate);
    manager.SaveTemplateLibrary();
    for (const char* file : {"Data/vbtufbse.aj", "Unlocked.json", "LateTemplate.json", "TemplateLibrary.json"})
        EXPECT_EQ(KindAt((data / file).string()), PathKind::File) << file;
    EXPECT_EQ(Directory::GetFiles((data / "TemplatePics").string(), "*.png").size(),
              static_cast<std::size_t>(DataManager::TemplatePicCount));
    EXPECT_EQ(Snapshot(outside), before) << "written outside the data folder";

    auto& next = Restart();
    EXPECT_EQ(next.DataUser.GachaCoin, c.coins);
    EXPECT_EQ(TakeLog().find("kept it aside"), std::string::npos);
}

// The earlier run's entry moves outside and a link takes its place.
std::function<void(const fs::path&, const fs::path&)> MovedOutAndLinked() {
    return [](const fs::path& at, const fs::path& outside) {
        const fs::path moved = outside / at.filename();
        fs::rename(at, moved);
        if (fs::is_directory(moved)) fs::create_directory_symlink(moved, at);
        else fs::create_symlink(moved, at);
    };
}

void Fifo(const fs::path& at, const fs::path&) {
    fs::remove(at);
    ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
}

void PlainFile(const fs::path& at, const fs::path&) {
    fs::remove_all(at);
    std::ofstream(at) << "not a folder";
}

void Folder(const fs::path& at, const fs::path&) {
    fs::remove(at);
    fs::create_directories(at / "inside");
}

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

}  // namespace
