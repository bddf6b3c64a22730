// The data folder's rule, on real files: what stands where the game keeps a file or makes a
// folder and is not that is kept aside, never followed, and the game's own entry takes its place.
#include "platform/io/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Every path below `folder` with its bytes (links not followed), to see that nothing changed there.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Each entry that is not a regular file is stored as the word folder, so comparing two maps
    // shows entries added, removed or rewritten, but not a changed mode or time.
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        found[entry.path().string()] = entry.is_regular_file() ? File::ReadAllText(entry.path().string()) : "folder";
    return found;
}

// Picks the DataFolder call under test: CheckFile, CheckFolder or MakeFolder, as Apply maps them.
enum class Rule { File, Folder, MadeFolder };

// One case: make puts the obstacle at the given path, and links it makes point into the outside
// folder.
struct InTheWay {
    const char* name;
    Rule rule;
    std::function<void(const fs::path& at, const fs::path& outside)> make;
    PathKind made;  // what the kept-aside entry is
};

class DataFolderRule : public testing::TestWithParam<InTheWay> {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        fs::create_directories(data);
        fs::create_directories(outside);
        std::ofstream(outside / "record") << "not the game's";
        // SetUp's own messages are thrown away here, because the tests count what the rule logs.
        Debug::TakeCaptured();
    }

    TempDir temp;
    // Both paths are built from temp, so temp must stay declared before them. The two folders are
    // siblings, which keeps outside from lying below data.
    fs::path data = fs::path(temp.path()) / "data", outside = fs::path(temp.path()) / "outside";
};

// Passes on the call's own result: true when nothing stood in the way, false when something was
// kept aside. MadeFolder takes the default branch, so every path returns a value.
bool Apply(Rule rule, const fs::path& root, const fs::path& path) {
    switch (rule) {
        case Rule::File: return DataFolder::CheckFile(root.string(), path.string());
        case Rule::Folder: return DataFolder::CheckFolder(root.string(), path.string());
        default: return DataFolder::MakeFolder(root.string(), path.string());
    }
}

// Runs the rule twice on one path: first with the obstacle there, then with the game's own entry
// in its place. The second run shows that a correct entry is neither moved nor logged.
TEST_P(DataFolderRule, KeepsAsideWhatIsInTheWayAndNeverItsTarget) {
    const auto& c = GetParam();
    const fs::path at = data / "Data";
    c.make(at, outside);
    // Taken after the obstacle is made and before the rule runs, so a difference later can only
    // come from the rule.
    const auto before = Snapshot(outside);

    // MakeFolder also answers false here, although it goes on to leave a folder in place.
    EXPECT_FALSE(Apply(c.rule, data, at));
    // The kind must be that of the entry itself, not of what it points to: a link to a folder has
    // to show as Link, not Folder.
    EXPECT_EQ(KindAt(at.string() + ".unreadable"), c.made);
    // The two checks only clear the place, while MakeFolder fills it again at once.
    EXPECT_EQ(KindAt(at.string()), c.rule == Rule::MadeFolder ? PathKind::Folder : PathKind::Absent);
    EXPECT_EQ(Snapshot(outside), before);
    const auto log = Debug::TakeCaptured();
    // Must be an ASSERT, because the next lines index log[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, LogType::Warning);
    EXPECT_NE(log[0].message.find("kept it aside as " + at.string() + ".unreadable"), std::string::npos) << log[0].message;

    // Once the game's own entry stands there, it is left alone.
    if (c.rule == Rule::File) std::ofstream(at) << "the game's";
    // MadeFolder needs no such step, as the first call already made the folder.
    if (c.rule == Rule::Folder) fs::create_directory(at);
    EXPECT_TRUE(Apply(c.rule, data, at));
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

void LinkToFolder(const fs::path& at, const fs::path& outside) { fs::create_directory_symlink(outside, at); }
void LinkToFile(const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "record", at); }
// The target is never created, so a file made through the link would appear as a new entry in the
// snapshot of outside.
void DanglingLink(const fs::path& at, const fs::path& outside) { fs::create_symlink(outside / "nothing", at); }
void Fifo(const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }
void PlainFile(const fs::path& at, const fs::path&) { std::ofstream(at) << "a file"; }
// The inner folder makes the obstacle non-empty, so keeping it aside has to work for a folder with
// contents.
void Folder(const fs::path& at, const fs::path&) { fs::create_directories(at / "inside"); }

// The name field becomes part of the test's name, so it has to be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, DataFolderRule,
                         testing::Values(InTheWay{"FileLinkedToAFolder", Rule::File, LinkToFolder, PathKind::Link},
                                         InTheWay{"FileLinkedToAFile", Rule::File, LinkToFile, PathKind::Link},
                                         InTheWay{"FileLinkedToNothing", Rule::File, DanglingLink, PathKind::Link},
                                         InTheWay{"FileThatIsAFifo", Rule::File, Fifo, PathKind::Other},
                                         InTheWay{"FolderInAFilesPlace", Rule::File, Folder, PathKind::Folder},
                                         InTheWay{"FolderLinkedToAFolder", Rule::Folder, LinkToFolder, PathKind::Link},
                                         InTheWay{"PlainFileInAFoldersPlace", Rule::Folder, PlainFile, PathKind::File},
                                         InTheWay{"MadeFolderLinkedToAFolder", Rule::MadeFolder, LinkToFolder, PathKind::Link},
                                         InTheWay{"MadeFolderLinkedToNothing", Rule::MadeFolder, DanglingLink, PathKind::Link},
                                         InTheWay{"PlainFileWhereAFolderIsMade", Rule::MadeFolder, PlainFile, PathKind::File}),
                         [](const auto& info) { return info.param.name; });

// A plain TEST_F may use this parameterised fixture as long as its body does not call GetParam,
// which needs a running parameterised test.
TEST_F(DataFolderRule, ALinkOnTheWayIsKeptAsideAndNothingBelowItIsTouched) {
    fs::create_directories(outside / "Data");
    // The file really exists behind the link, so a check that followed the link would find a plain
    // file and wrongly answer true.
    std::ofstream(outside / "Data" / "vbtufbse.aj") << "not the game's";
    fs::create_directory_symlink(outside / "Data", data / "Data");
    const auto before = Snapshot(outside);

    EXPECT_FALSE(DataFolder::CheckFile(data.string(), (data / "Data" / "vbtufbse.aj").string()));
    EXPECT_EQ(KindAt((data / "Data").string()), PathKind::Absent) << "a checked file's folder is not made";
    EXPECT_EQ(KindAt((data / "Data.unreadable").string()), PathKind::Link);
    // Both missing levels, Pictures and then Lumidoll, are made in one call. The answer is true
    // because nothing had to be moved.
    EXPECT_TRUE(DataFolder::MakeFolder(data.string(), (data / "Pictures" / "Lumidoll").string()));
    EXPECT_EQ(KindAt((data / "Pictures" / "Lumidoll").string()), PathKind::Folder);
    EXPECT_EQ(Snapshot(outside), before);
}

// The rule covers what lies below the root, not the root, so a player's linked data folder keeps
// working and new folders land in its target.
TEST_F(DataFolderRule, TheDataFolderItselfMayBeALink) {
    const fs::path linked = fs::path(temp.path()) / "linked";
    fs::create_directory_symlink(data, linked);
    EXPECT_TRUE(DataFolder::MakeFolder(linked.string(), (linked / "cache").string()));
    EXPECT_EQ(KindAt((data / "cache").string()), PathKind::Folder);
    EXPECT_TRUE(Debug::TakeCaptured().empty());
}

TEST_F(DataFolderRule, OnlyPathsBelowTheFolderAreItsOwn) {
    EXPECT_TRUE(DataFolder::Contains(data.string(), (data / "Pictures" / "Lumidoll").string()));
    // The third path begins with the text of the data folder but leaves it through the dots, so
    // comparing prefixes without resolving them would accept it. The folder itself does not count
    // as below itself.
    for (const fs::path& path : {data, outside / "Mail", data / ".." / "outside", fs::path("/tmp")}) {
        EXPECT_FALSE(DataFolder::Contains(data.string(), path.string())) << path;
        // A path outside is a caller's mistake and throws, unlike an obstacle, which is reported
        // by returning false.
        EXPECT_THROW(DataFolder::MakeFolder(data.string(), path.string()), std::logic_error) << path;
    }
}

TEST(Files, KeepingAsideTakesTheFirstFreeNameAndReadsNothing) {
    TempDir dir;
    const std::string file = dir / "Unlocked.json";
    fs::create_symlink("nowhere", file + ".unreadable");  // a link to nothing still takes the name
    std::ofstream(file) << "damaged";
    fs::resize_file(file, 1ull << 30);  // sparse: a copy would read all of it
    struct stat before {};
    // The inode number is noted before the move, because a rename keeps it while a copy would get
    // a new one.
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    // The link already holds the first name, so the numbered one is next:
    // Unlocked.json.unreadable.1.
    EXPECT_EQ(File::KeepAside(file), file + ".unreadable.1");
    struct stat kept {};
    ASSERT_EQ(::stat((file + ".unreadable.1").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_ino, before.st_ino) << "the very file, renamed";
    EXPECT_EQ(KindAt(file), PathKind::Absent);
    // The first call moved the file away, so there is nothing left to keep aside.
    EXPECT_THROW(File::KeepAside(file), IOError);
}

}  // namespace
