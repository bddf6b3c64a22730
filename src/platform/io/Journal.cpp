/*
 * Makes a save of several files and key-value changes take effect as one. Stage and Set only
 * gather content in memory; Commit writes the staged copies and the journal, then applies the
 * keys, moves the files in and deletes the journal. Recover repeats that second half from the
 * journal at start-up. It cannot know how far Commit got, so its steps must bear being done again:
 * keys are set to final values, and a staged file that is gone counts as moved.
 */
#include "platform/io/Journal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/io/Crypto.h"
#include "platform/io/Durability.h"
#include "platform/io/Files.h"
#include "platform/io/JsonRecord.h"

namespace fs = std::filesystem;

namespace {

// The journal on disk: its first line is the digest of the rest, so a damaged one is told
// from a whole one; the rest lists the staged files and the key-value changes.
struct StagedFile {
    std::string Path;  // inside the folder; staged beside itself
    // Digest of the staged bytes, which Recover compares before it applies anything.
    std::string Sha256;

    // Serves both reading and writing. The names are the keys on disk, and reading refuses unknown
    // ones, so renaming a field makes a journal already written unreadable.
    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Path", self.Path);
        field("Sha256", self.Sha256);
    }
};

struct KeyChange {
    std::string Key;
    // "int", "float" or "string"; it tells FromRecord how to read Value, which is text for all
    // three.
    std::string Kind;
    std::string Value;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Key", self.Key);
        field("Kind", self.Kind);
        field("Value", self.Value);
    }
};

struct JournalRecord {
    // A journal may hold null for either list, so the reading side goes through ItemsOf.
    NullableList<StagedFile> Files;
    NullableList<KeyChange> Keys;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Files", self.Files);
        field("Keys", self.Keys);
    }
};

KeyChange ToRecord(const PlayerPrefs::Change& change) {
    // A visitor with one overload for each type of value. std::visit passes only the value, so the
    // key travels as a member.
    struct {
        KeyChange operator()(int value) const { return {key, "int", std::to_string(value)}; }
        KeyChange operator()(float value) const {
            // Nine significant digits give every float back exactly.
            char text[32];
            // 0.1f becomes "0.100000001", which ReadNumber turns back into the same float.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
            return {key, "float", text};
        }
        KeyChange operator()(const std::string& value) const { return {key, "string", value}; }
        std::string key;
    } convert{change.key};
    return std::visit(convert, change.value);
}

template <class Number>
Number ReadNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "12x" gives 12 without an error,
    // and only the end test refuses it. Empty and overflowing text set the error.
    if (error != std::errc{} || end != text.data() + text.size()) throw std::runtime_error("not a number: \"" + text + "\"");
    return value;
}

PlayerPrefs::Change FromRecord(const KeyChange& change) {
    if (change.Kind == "int") return {change.Key, ReadNumber<int>(change.Value)};
    if (change.Kind == "float") return {change.Key, ReadNumber<float>(change.Value)};
    if (change.Kind == "string") return {change.Key, change.Value};
    throw std::runtime_error("key " + change.Key + " has no kind \"" + change.Kind + "\"");
}

// A path the journal may write: relative, in the folder or one below, never through "..".
bool StaysInside(const std::string& relative) {
    const fs::path path(relative);
    // Counts path parts: "a.json" has one, "slots/a.json" two, and "a/b/c.json" has three and is
    // refused.
    if (relative.empty() || path.is_absolute() || std::distance(path.begin(), path.end()) > 2) return false;
    // An empty part comes from a trailing slash, as in "slots/", which names no file.
    return std::none_of(path.begin(), path.end(),
                        [](const fs::path& part) { return part == ".." || part == "." || part.empty(); });
}

std::string StagedPath(const std::string& target) { return target + Journal::StagedSuffix; }

std::string JournalText(const JournalRecord& record) {
    // dump throws on strings that are not valid UTF-8. Commit gets here before its commit point,
    // so such a save fails with nothing changed.
    const std::string body = JsonRecord::Write(record).dump();
    return Crypto::Sha256Hex(body) + "\n" + body;
}

JournalRecord ReadJournal(const std::string& path) {
    std::error_code error;
    // Looks at the entry itself, so a link under the journal's name is refused rather than
    // followed.
    if (!fs::is_regular_file(fs::symlink_status(path, error))) throw std::runtime_error("it is not a plain file");
    const std::string text = File::ReadAllText(path, Journal::MaxJournalBytes);
    const std::size_t line = text.find('\n');
    // The digest covers everything after the first line break, as JournalText wrote it, and is
    // checked before any of it is parsed.
    if (line == std::string::npos || text.substr(0, line) != Crypto::Sha256Hex(std::string_view(text).substr(line + 1)))
        throw std::runtime_error("its digest does not match: it is not whole");
    JournalRecord record = JsonRecord::Parse<JournalRecord>(std::string_view(text).substr(line + 1));
    // A matching digest only shows that the text is whole; the paths must still obey the rule
    // Stage applies.
    for (const StagedFile& file : ItemsOf(record.Files))
        if (!StaysInside(file.Path)) throw std::runtime_error("it names a file outside the data folder: \"" + file.Path + "\"");
    return record;
}

// Drops the staged files of `folder` and the folders in it (links are not followed).
int DropStaged(const std::string& folder) {
    int dropped = 0;
    std::error_code error;
    // The folder and one level below it, as deep as StaysInside lets a target lie.
    std::vector<fs::path> folders{folder};
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory(error) && !entry.is_symlink(error)) folders.push_back(entry.path());
    for (const fs::path& inside : folders)
        for (const auto& entry : fs::directory_iterator(inside, error))
            if (entry.path().filename().string().ends_with(Journal::StagedSuffix) && fs::remove(entry.path(), error)) ++dropped;
    return dropped;
}

// Errors are ignored because the save has already failed; a copy left behind is dropped by the
// next Recover.
void Unstage(const std::vector<StagedFile>& staged, const std::string& folder) {
    std::error_code ignored;
    for (const StagedFile& file : staged) fs::remove(StagedPath(folder + "/" + file.Path), ignored);
}

}  // namespace

Journal::Journal(std::string folder) : folder(std::move(folder)) {}

void Journal::Stage(const std::string& path, std::string bytes) {
    // The slash keeps a sibling out: with the folder "saves", "saves2/a.json" does not match.
    const std::string inside = folder + "/";
    if (!path.starts_with(inside) || !StaysInside(path.substr(inside.size())))
        throw IOError("cannot save " + path + " with a save of " + folder + ": it lies outside");
    std::string relative = path.substr(inside.size());
    // A target must be listed once. Two entries would share one staged file, and the digest of the
    // first would not fit it.
    const auto same = std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.first == relative; });
    if (same != files.end()) same->second = std::move(bytes);
    else files.emplace_back(std::move(relative), std::move(bytes));
}

void Journal::Set(PlayerPrefs::Change change) {
    // The last change to a key wins, so prefs holds at most one change for each key.
    std::erase_if(prefs, [&](const PlayerPrefs::Change& earlier) { return earlier.key == change.key; });
    prefs.push_back(std::move(change));
}

// Leaves files and prefs as they are, so a second call makes the same save again.
void Journal::Commit() {
    if (Empty()) return;
    const std::string journal = folder + "/" + FileName;
    // Both lists start empty rather than null, because they are dereferenced below.
    JournalRecord record{std::vector<StagedFile>{}, std::vector<KeyChange>{}};
    try {
        for (const auto& [path, bytes] : files) {
            const std::string target = folder + "/" + path;
            std::error_code error;
            // A file cannot be renamed over a folder, and that would only show after the commit
            // point, so it is tested here.
            if (fs::is_directory(fs::symlink_status(target, error))) throw IOError("a folder stands where " + target + " goes");
            // Beside its target, so the folder it must be renamed in is proven writable.
            File::WriteAllText(StagedPath(target), bytes);
            record.Files->push_back({path, Crypto::Sha256Hex(bytes)});
        }
        for (const PlayerPrefs::Change& change : prefs) record.Keys->push_back(ToRecord(change));
        // The rename inside this write is what makes the save live; a kill before it leaves only
        // staged files.
        File::WriteAllText(journal, JournalText(record));
    } catch (const std::exception& error) {
        Unstage(*record.Files, folder);
        throw IOError(std::string("the save was not made: ") + error.what());
    }
    // Live from here on. The key-value changes come first: they alone can still be undone.
    try {
        PlayerPrefs::Apply(prefs);
    } catch (const std::exception& error) {
        std::error_code stuck;
        // The journal goes before the staged files. In the other order, a kill in between would
        // leave a live journal whose missing files Recover takes for moved.
        fs::remove(journal, stuck);
        if (!stuck) {
            Unstage(*record.Files, folder);
            throw IOError(std::string("the save was not made: ") + error.what());
        }
        // The journal could not be removed, so the save is still live and throwing would wrongly
        // report it as not made.
        Debug::LogError(std::string("the key-value store refused a save (") + error.what() + "); the next start finishes it");
        return;
    }
    try {
        for (const StagedFile& file : *record.Files) {
            const std::string target = folder + "/" + file.Path;
            File::Move(StagedPath(target), target);
        }
        // Deleted only after the last move, because until then Recover needs it to finish the
        // rest.
        File::Delete(journal);
    } catch (const std::exception& error) {
        Debug::LogError(std::string("a save stopped after its commit point (") + error.what() + "); the next start finishes it");
        return;
    }
    // Each move ran the flush already, but deleting the journal did not.
    Durability::Flush();
}

void Journal::Recover(const std::string& folder) {
    const std::string journal = folder + "/" + FileName;
    std::error_code error;
    // Looks at the entry itself, so even a dangling link of this name is noticed.
    if (fs::exists(fs::symlink_status(journal, error))) {
        try {
            const JournalRecord record = ReadJournal(journal);
            // Every staged file still there must be the one the journal lists; the others were moved in.
            for (const StagedFile& file : ItemsOf(record.Files)) {
                const std::string staged = StagedPath(folder + "/" + file.Path);
                if (File::Exists(staged) && Crypto::Sha256Hex(File::ReadAllText(staged, MaxStagedBytes)) != file.Sha256)
                    throw std::runtime_error("the staged " + file.Path + " is not the one it lists");
            }
            // All changes are converted before the first is applied, so one with a bad kind or
            // number stops the recovery with nothing changed.
            std::vector<PlayerPrefs::Change> changes;
            for (const KeyChange& change : ItemsOf(record.Keys)) changes.push_back(FromRecord(change));
            PlayerPrefs::Apply(changes);
            for (const StagedFile& file : ItemsOf(record.Files)) {
                const std::string target = folder + "/" + file.Path;
                if (File::Exists(StagedPath(target))) File::Move(StagedPath(target), target);
            }
            Debug::LogWarning("finished a save that a kill interrupted: " + std::to_string(ItemsOf(record.Files).size()) +
                              " file(s), " + std::to_string(changes.size()) + " key(s)");
        } catch (const std::exception& damaged) {
            Debug::LogError("dropped the save journal " + journal + ": " + damaged.what());
        }
        fs::remove(journal, error);
        if (error) Debug::LogError("cannot remove the save journal " + journal + ": " + error.message());
    }
    // Must follow the moves above, since it would delete the very files a live journal needs. It
    // also runs without a journal, when a save was cut short while staging.
    if (const int dropped = DropStaged(folder); dropped > 0)
        Debug::LogWarning("dropped " + std::to_string(dropped) + " staged file(s) of a save cut short before it was made");
    Durability::Flush();
}
