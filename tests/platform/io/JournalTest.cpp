// The save journal on real files and the SQLite store: a save is whole or absent after a kill at
// any of its durable steps, a save that fails changes nothing, and start-up tells a live journal
// from a damaged one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Debug.h"
#include "platform/io/Durability.h"
#include "platform/io/Files.h"
#include "platform/io/Journal.h"
#include "platform/io/PlayerPrefs.h"
#include "support/ErrorClaims.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

class JournalTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string prefs = dir / "prefs.sqlite";

    void SetUp() override {
        Debug::SetEcho(false);
        fs::create_directories(dir / "Data");
        File::WriteAllText(dir / "Data/record", "old record");
        File::WriteAllText(dir / "list.json", "old list");
        PlayerPrefs::Open(prefs);
        PlayerPrefs::SetString("Period", "old");
        Debug::TakeCaptured();
    }
    void TearDown() override {
        Durability::SetFlush(nullptr);
        PlayerPrefs::Close();
    }

    // A save of both files and a key.
    void Save(const std::string& mark) {
        Journal journal(dir.path());
        journal.Stage(dir / "Data/record", mark + " record");
        journal.Stage(dir / "list.json", mark + " list");
        journal.Set({"Period", mark});
        journal.Commit();
    }

    static std::string Read(const std::string& path) {
        std::ostringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }

    // "old" or "new" when every store holds that save whole, else what they hold.
    std::string Found() {
        const std::string record = Read(dir / "Data/record"), list = Read(dir / "list.json");
        const std::string period = PlayerPrefs::GetString("Period");
        if (record == period + " record" && list == period + " list") return period;
        return record + " / " + list + " / " + period;
    }

    // Files a save may leave: none once start-up has looked.
    int Leftovers() const {
        int found = 0;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            found += name.ends_with(Journal::StagedSuffix) || name == Journal::FileName;
        }
        return found;
    }
};

TEST_F(JournalTest, ACommittedSaveChangesEveryStoreAndLeavesNothingBehind) {
    Save("new");
    EXPECT_EQ(Found(), "new");
    EXPECT_EQ(Leftovers(), 0);
}

// The child saves and is killed at its n-th durable step (each atomic write, rename and store
// change flushes once); a start after that finds the save whole or absent, for every n.
TEST_F(JournalTest, AKillAtAnyDurableStepLeavesTheSaveWholeOrAbsent) {
    PlayerPrefs::Close();  // a connection must not cross the fork
    int steps = 0, sawOld = 0, sawNew = 0;
    for (int killAt = 1;; ++killAt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PlayerPrefs::Open(prefs);
            int flushes = 0;
            Durability::SetFlush([&] {
                if (++flushes == killAt) ::_exit(9);
            });
            Save("new");
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        PlayerPrefs::Open(prefs);
        Journal::Recover(dir.path());
        const std::string found = Found();
        EXPECT_TRUE(found == "old" || found == "new") << "killed at step " << killAt << ": " << found;
        EXPECT_EQ(Leftovers(), 0) << "killed at step " << killAt;
        (found == "new" ? sawNew : sawOld) += 1;
        // Back to the old save for the next kill.
        File::WriteAllText(dir / "Data/record", "old record");
        File::WriteAllText(dir / "list.json", "old list");
        PlayerPrefs::SetString("Period", "old");
        PlayerPrefs::Close();
        if (WEXITSTATUS(status) == 0) break;  // the save ran to its end
        steps = killAt;
    }
    EXPECT_GE(steps, 5) << "two staged files, the journal, the store and the moves";
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0) << "a kill after the commit point is finished at start-up";
    PlayerPrefs::Open(prefs);
}

// The store refuses the change after the journal went live: the save is undone, files and all.
TEST_F(JournalTest, AStoreThatRefusesTheChangeUndoesTheWholeSave) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_THROW(Save("new"), IOError);
    EXPECT_EQ(Found(), "old");
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(JournalTest, AFolderWhereAFileGoesFailsTheSaveBeforeItIsMade) {
    fs::remove(dir / "list.json");
    fs::create_directories(dir / "list.json");
    EXPECT_THROW(Save("new"), IOError);
    EXPECT_EQ(Read(dir / "Data/record"), "old record");
    EXPECT_EQ(PlayerPrefs::GetString("Period"), "old");
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(JournalTest, StartUpDropsADamagedJournalAndStrayStagedFiles) {
    const struct {
        const char* name;
        const char* journal;  // null: none
    } cases[] = {
        {"no journal", nullptr},
        {"digest of other text", "0000\n{\"Files\":[{\"Path\":\"list.json\",\"Sha256\":\"00\"}],\"Keys\":[]}"},
        {"cut short", "abc"},
    };
    ExpectErrorLogged("dropped the save journal");
    for (const auto& c : cases) {
        File::WriteAllText(dir / "list.json.staged", "new list");
        File::WriteAllText(dir / "Data/record.staged", "new record");
        if (c.journal) File::WriteAllText(dir / Journal::FileName, c.journal);
        Journal::Recover(dir.path());
        EXPECT_EQ(Found(), "old") << c.name;
        EXPECT_EQ(Leftovers(), 0) << c.name;
        EXPECT_NE(Debug::TakeCaptured().size(), 0u) << c.name << ": what was dropped is logged";
    }
}

TEST_F(JournalTest, FilesOutsideTheFolderAreRefused) {
    Journal journal(dir / "Data");
    for (const std::string& path : {dir / "list.json", dir / "Data/../list.json", std::string("/etc/passwd")})
        EXPECT_THROW(journal.Stage(path, "x"), IOError) << path;
}

}  // namespace
