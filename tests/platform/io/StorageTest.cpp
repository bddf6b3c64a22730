// The key-value store, whole-file writes and resource paths, on real files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/io/Durability.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "support/ErrorClaims.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// Each test opens the store itself, since some must put a file there first. TearDown closes it
// even when a test ends early.
class PrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string file = dir / "prefs.sqlite";
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PrefsTest, ValuesKeepTheirKindAndSurviveAReopen) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("coins", 42);
    PlayerPrefs::SetFloat("progress", 0.25f);
    PlayerPrefs::SetString("SignDate", "2026/12/22");
    // Quotes and SQL inside a value must come back unchanged, which holds only if values are never
    // pasted into a statement as they are.
    PlayerPrefs::SetString("quote", "it's \"quoted\"; DROP TABLE prefs;");
    PlayerPrefs::Close();

    // The reopen makes the reads below come from the file and not from anything kept in memory.
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("progress"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("SignDate"), "2026/12/22");
    EXPECT_EQ(PlayerPrefs::GetString("quote"), "it's \"quoted\"; DROP TABLE prefs;");
    // SignDate holds a string, so asking for an int gives the caller's default of -1 and not a
    // number parsed from the text.
    EXPECT_EQ(PlayerPrefs::GetInt("SignDate", -1), -1) << "another kind reads as the default";
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");

    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("progress"));
}

TEST_F(PrefsTest, AWriteIsOnDiskWhenItReturns) {
    PlayerPrefs::Open(file);
    // The child inherits the open connection, writes once and dies by SIGKILL, so no close or exit
    // handler can finish the write for it.
    const pid_t child = fork();
    if (child == 0) {
        PlayerPrefs::SetInt("NextRun", 1);
        ::kill(::getpid(), SIGKILL);  // no clean shutdown
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The parent drops the connection it opened before the fork, so the value is read through a
    // new one.
    PlayerPrefs::Close();
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("NextRun"), 1);
}

TEST_F(PrefsTest, AnUnreadableStoreIsKeptAsideAndAFreshOneUsed) {
    // Plain text lacks the header of an SQLite file, so it cannot be taken for a store.
    File::WriteAllText(file, "this is not a database, just some words that fill a page of text ....................");
    ExpectErrorLogged("key-value store " + file + " could not be opened; kept it as " + file + ".unreadable");
    PlayerPrefs::Open(file);
    EXPECT_TRUE(File::Exists(file + ".unreadable"));
    EXPECT_EQ(File::ReadAllText(file + ".unreadable").substr(0, 11), "this is not");
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// The web build copies the data folder out at each flush: a flush must come after every finished
// change, see it in place, and never follow a failed write or a read.
TEST_F(PrefsTest, EveryFinishedChangeIsFlushedAfterItLanded) {
    const std::string record = dir / "record.json";
    std::vector<std::string> seen;
    // The hook records what the file holds at the moment of each flush. A flush that came before
    // the new content was in place would record the older text, or an empty entry if the file did
    // not exist yet.
    Durability::SetFlush([&] { seen.push_back(File::Exists(record) ? File::ReadAllText(record) : ""); });
    PlayerPrefs::Open(file);
    File::WriteAllText(record, "one");
    File::WriteAllBytes(record, {'t', 'w', 'o'});
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetFloat("progress", 0.5f);
    PlayerPrefs::SetString("SignDate", "2026/12/24");
    PlayerPrefs::DeleteKey("coins");
    PlayerPrefs::DeleteAll();
    // Seven entries for seven changes: two file writes, three sets and two deletes. The five store
    // changes leave the record alone, so they all see "two". Opening the store must not flush, or
    // there would be an entry before "one".
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "two", "two", "two", "two", "two"}));

    // The parent folder does not exist, so the write fails and must not reach the hook.
    EXPECT_THROW(File::WriteAllText((fs::path(dir.path()) / "missing" / "record.json").string(), "lost"), IOError);
    File::ReadAllText(record);
    PlayerPrefs::GetInt("coins");
    EXPECT_EQ(seen.size(), 7u) << "a failed write or a read flushed";
    // The hook holds references to locals of this test, so it must be removed before they go out
    // of scope.
    Durability::SetFlush(nullptr);
}

TEST(Files, ReplacingAFileLeavesNoTemporaryBehind) {
    TempDir dir;
    File::WriteAllText(dir / "save.json", "old");
    File::WriteAllText(dir / "save.json", "new");
    EXPECT_EQ(File::ReadAllText(dir / "save.json"), "new");
    // Both writes went to the same name, so one file is all that may be listed.
    EXPECT_EQ(Directory::GetFiles(dir.path(), "*").size(), 1u);
    EXPECT_THROW(File::ReadAllText(dir / "missing.json"), IOError);
    // A write does not make missing folders; the caller has to create them first.
    EXPECT_THROW(File::WriteAllText(dir / "no/such/folder/x", "y"), IOError);
}

TEST(Files, AWriteKilledMidwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string target = dir / "save.json";
    // The texts differ in both length and letter, so a cut or mixed file can equal neither of
    // them.
    const std::string oldText(200000, 'o'), newText(400000, 'n');
    // Each attempt kills the writer a little later, from 200 microseconds up to 200 + 19 * 150 =
    // 3050, so that the kills fall at different points of a write.
    for (int attempt = 0; attempt < 20; ++attempt) {
        File::WriteAllText(target, oldText);
        const pid_t child = fork();
        if (child == 0) {
            // Writes without end, so the kill is the only way out and is likely to land during a
            // write.
            for (;;) File::WriteAllText(target, newText);
        }
        ::usleep(static_cast<useconds_t>(200 + attempt * 150));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it cannot replace the file while it is
        // being read or during the next attempt.
        waitpid(child, &status, 0);
        const std::string now = File::ReadAllText(target);
        ASSERT_TRUE(now == oldText || now == newText) << "a torn file of " << now.size() << " bytes";
    }
}

TEST(Files, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
    TempDir dir;
    // A leftover's name is a dot, the target's name, another dot and six letters or digits.
    const char* leftovers[] = {".Unlocked.json.a1B2c3", ".vbtufbse.aj.ZZ9900"};
    // Near misses: no leading dot, no ending, an ending of five characters, and one of six that
    // are not all letters or digits. Such files may be the player's own and must stay.
    const char* kept[] = {"Unlocked.json", ".hidden", ".Unlocked.json.a1B2c", "x.Unlocked.json.a1B2c3", ".name.ab_cd!"};
    for (const char* name : leftovers) File::WriteAllText(dir / name, "half");
    for (const char* name : kept) File::WriteAllText(dir / name, "keep");
    EXPECT_EQ(Directory::RemoveInterruptedWrites(dir.path()), 2);
    for (const char* name : leftovers) EXPECT_FALSE(File::Exists(dir / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(File::Exists(dir / name)) << name;
}

TEST(Files, AReadWithALimitRefusesALargerFileBeforeReadingIt) {
    TempDir dir;
    const std::string file = dir / "big.json";
    File::WriteAllText(file, "12345");
    // The limit is inclusive: five bytes pass with a limit of 5.
    EXPECT_EQ(File::ReadAllText(file, 5), "12345");
    fs::resize_file(file, 1u << 30);  // sparse: refused by its size, nothing read
    EXPECT_THROW(File::ReadAllText(file, 5), IOError);
}

TEST(JsonNesting, IsLimitedOutsideStringsOnly) {
    // Wraps inside in the given number of arrays: two levels around x give [[x]].
    auto nested = [](int levels, const std::string& inside = "") {
        return std::string(static_cast<std::size_t>(levels), '[') + inside + std::string(static_cast<std::size_t>(levels), ']');
    };
    EXPECT_NO_THROW(JsonRecord::ParseDocument(nested(JsonRecord::MaxNesting)));
    EXPECT_THROW(JsonRecord::ParseDocument(nested(JsonRecord::MaxNesting + 1)), RecordReadError);
    // The real depth is 2, since the other brackets are inside a string. The escaped quote must
    // not end that string, or the brackets after it would be counted.
    EXPECT_NO_THROW(JsonRecord::ParseDocument(nested(2, "\"" + std::string(500, '[') + "\\\"[{\"")));
    // So deep a text must be refused with an error the caller can catch, and not use up the stack
    // of a recursive parser.
    EXPECT_THROW(JsonRecord::ParseDocument(nested(1'000'000)), RecordReadError);
}

TEST(Files, ListsByPattern) {
    TempDir dir;
    for (const char* name : {"TemplatePic2.png", "TemplatePic10.png", "notes.txt", "a.png.bak"})
        File::WriteAllText(dir / name, "x");
    // A folder whose name fits the pattern must not be listed, so the count below stays at two.
    Directory::CreateDirectory(dir / "sub.png");
    const auto found = Directory::GetFiles(dir.path(), "*.png");
    ASSERT_EQ(found.size(), 2u);
    // Names are ordered as text, not by number: 1 sorts before 2, so Pic10 comes before Pic2.
    EXPECT_EQ(fs::path(found[0]).filename(), "TemplatePic10.png");
    EXPECT_TRUE(Directory::Exists(dir / "sub.png"));
    EXPECT_FALSE(Directory::Exists(dir / "notes.txt"));
}

TEST(ResourcePaths, StayInsideTheRoot) {
    TempDir dir;
    Debug::SetEcho(false);
    Directory::CreateDirectory(dir / "res/Data");
    File::WriteAllText(dir / "res/Data/Props.json", "{}");
    // Lies one level above the root and really exists, so a path that escapes would load it and
    // not merely fail as missing.
    File::WriteAllText(dir / "secret.json", "{\"key\":1}");
    // The link's own path is inside the root, so only resolving it shows that the target is not.
    fs::create_symlink(dir / "secret.json", dir / "res/Data/Link.json");
    Resources::SetRoot(dir / "res");

    // The caller leaves out the extension; LoadText finds Props.json.
    EXPECT_EQ(Resources::LoadText("Data/Props"), "{}");
    EXPECT_EQ(Resources::LoadText("Data/Missing"), std::nullopt);
    // Drops whatever the missing resource logged, so that the loop counts refusals alone.
    Debug::TakeCaptured();
    ExpectErrorLogged("refused resource path");
    // Covers leaving the root by dots at the start, by dots after a valid folder, by an absolute
    // path and by a link. Each must log one refusal, which sets it apart from a resource that is
    // just missing.
    for (const char* path : {"../secret", "Data/../../secret", "/etc/passwd", "Data/Link", ""}) {
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        const auto log = Debug::TakeCaptured();
        ASSERT_EQ(log.size(), 1u) << path;
        EXPECT_NE(log[0].message.find("refused resource path"), std::string::npos) << path;
    }
}
}
