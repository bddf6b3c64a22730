// Key-value stores another program made or broke, on real files: the store is kept aside and a
// fresh one starts, never a hang and never a store that loses writes or doubles a key.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/io/Files.h"
#include "platform/io/PlayerPrefs.h"
#include "support/ErrorClaims.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Runs SQL on a store file as another program would.
void Execute(const std::string& file, const std::string& sql) {
    // Uses a connection of its own, apart from PlayerPrefs, and closes it before returning so that
    // no lock is left on the file. A failed open ends only this helper, not the test that called
    // it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message was allocated by SQLite and must be freed by it; a null pointer is accepted when
    // there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Counts rows directly in the file, past PlayerPrefs, which could hide a doubled key by returning
// just one value. Gives -1 when the query yields no row, for example when the table is missing.
int RowsOf(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Read-only, so that looking cannot create a missing store or change an existing one.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = ?;", -1, &count, nullptr);
    sqlite3_bind_text(count, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// Runs `work` in a child process; false when it failed or had not returned after `limit`.
bool ReturnsInTime(const std::function<void()>& work, std::chrono::seconds limit) {
    // A call blocked inside an open cannot be stopped from its own process, but a child can be
    // killed from outside.
    const pid_t child = fork();
    // The child leaves through _exit on either path, so it never returns into the test runner or
    // runs the fixture's destructors a second time.
    if (child == 0) {
        try {
            work();
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG the result is 0 while the child still runs. Once it has ended, this call also
    // collects it and fills in status.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child that crashed on a signal counts as failed too, as does one whose work threw and left
    // with 1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts each test with a real store holding one key, closed again so that the test can move or
// replace its files.
class HostileStore : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        PlayerPrefs::Open(file);
        PlayerPrefs::SetString("SignDate", "2026/12/23");
        PlayerPrefs::Close();
        Debug::TakeCaptured();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // A fresh store is in use: empty, and a key written twice holds one row.
    void ExpectAFreshStore() {
        // The key written in SetUp must be gone; finding it would mean that the old store is still
        // in use.
        EXPECT_FALSE(PlayerPrefs::HasKey("SignDate"));
        PlayerPrefs::SetString("SignDate", "2026/12/24");
        PlayerPrefs::SetString("SignDate", "2026/12/25");
        EXPECT_EQ(PlayerPrefs::GetString("SignDate"), "2026/12/25");
        // Closed first, so that RowsOf reads what is in the file with no other connection open.
        PlayerPrefs::Close();
        EXPECT_EQ(RowsOf(file, "SignDate"), 1);
    }

    TempDir dir;
    std::string file = dir / "prefs.sqlite";
};

struct StrangeSideFile {
    const char* name;
    const char* suffix;  // "" for the store file itself
    bool fifo;           // else a link to a file outside
};

// HostileStore is a plain fixture and the parameter comes in through the interface, so two suites
// with different parameter types can share it.
class StoreSideFile : public HostileStore, public testing::WithParamInterface<StrangeSideFile> {};

TEST_P(StoreSideFile, MakesTheStoreUnreadableNeverAHang) {
    const auto& c = GetParam();
    const std::string side = file + c.suffix, outside = dir / "outside.sqlite";
    // Read before anything is moved, to compare later with the copy kept aside.
    const std::string stored = File::ReadAllText(file);
    // When the strange entry replaces the store itself, the real store moves outside. A link then
    // leads to a perfectly valid store, which must still be refused because it is a link.
    if (std::string(c.suffix).empty()) fs::rename(file, outside);
    else std::ofstream(outside) << "not the game's";
    const std::string outsideBytes = File::ReadAllText(outside);
    // Opening a fifo can block until another process opens its other end, which is the hang this
    // test looks for.
    if (c.fifo) ASSERT_EQ(::mkfifo(side.c_str(), 0644), 0);
    else fs::create_symlink(outside, side);

    // The first open runs in the child under the limit, and the parent opens the store only after
    // the child has returned. Both work on the same files, so what the child moved aside stays
    // moved.
    ASSERT_TRUE(ReturnsInTime([this] { PlayerPrefs::Open(file); }, std::chrono::seconds(10))) << "opening the store hung";
    PlayerPrefs::Open(file);
    EXPECT_EQ(KindAt(side + ".unreadable"), c.fifo ? PathKind::Other : PathKind::Link);
    // SQLite finds side files by the store's name, so a strange one makes the store suspect as
    // well and both have to move.
    if (!std::string(c.suffix).empty()) {
        EXPECT_EQ(File::ReadAllText(file + ".unreadable"), stored) << "the store goes aside with its side file";
    }
    ExpectAFreshStore();
    EXPECT_EQ(File::ReadAllText(outside), outsideBytes) << "written through a link";
}

INSTANTIATE_TEST_SUITE_P(EachFile, StoreSideFile,
                         testing::Values(StrangeSideFile{"JournalFifo", "-journal", true},
                                         StrangeSideFile{"WalFifo", "-wal", true}, StrangeSideFile{"ShmFifo", "-shm", true},
                                         StrangeSideFile{"StoreFifo", "", true},
                                         StrangeSideFile{"JournalLink", "-journal", false},
                                         StrangeSideFile{"StoreLink", "", false}),
                         [](const auto& info) { return info.param.name; });

struct ForeignSchema {
    const char* name;
    const char* sql;  // run on a store of the game's, or an empty file
};

class StoreSchema : public HostileStore, public testing::WithParamInterface<ForeignSchema> {};

TEST_P(StoreSchema, OnlyTheGamesOwnIsAccepted) {
    // SetUp's store is removed first, so the SQL builds the whole schema in a new file.
    fs::remove(file);
    Execute(file, GetParam().sql);
    const std::string foreign = File::ReadAllText(file);

    ExpectErrorLogged("key-value store " + file + " could not be opened; kept it as " + file + ".unreadable");
    PlayerPrefs::Open(file);
    // Equal bytes show that the foreign store was not altered before it was moved.
    EXPECT_EQ(File::ReadAllText(file + ".unreadable"), foreign);
    ExpectAFreshStore();
}

// Each schema is valid SQLite and has something named prefs with the usual columns, so only a look
// at the schema tells it apart. RAISE(IGNORE) skips an insert without an error, and without a
// primary key a second write could add a second row. In the last case prefs itself is right and
// the extra table is what gives it away.
INSTANTIATE_TEST_SUITE_P(
    EachKind, StoreSchema,
    testing::Values(ForeignSchema{"View",
                                  "CREATE TABLE rows(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                                  "CREATE VIEW prefs AS SELECT key, kind, value FROM rows;"},
                    ForeignSchema{"TriggerThatDropsWrites",
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                                  "CREATE TRIGGER keep BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END;"},
                    ForeignSchema{"NoPrimaryKey", "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value);"},
                    ForeignSchema{"KindsMayBeNull", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"},
                    ForeignSchema{"AnotherProgramsTables",
                                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); CREATE TABLE other(x);"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
