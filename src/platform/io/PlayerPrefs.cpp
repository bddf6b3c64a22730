/*
 * Keeps typed values in SQLite through one connection held in IoState, which starts as an
 * in-memory database on first use. Open swaps in a file-backed connection once the file has passed
 * the checks in TryOpen, and Close swaps an empty in-memory one back. The setters funnel through
 * Apply, which runs Put for each change inside one transaction, while the getters go through Read,
 * which matches both key and kind. Writes, deletions, Open and Close bump the shared revision
 * counter.
 */
#include "platform/io/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/io/Durability.h"
#include "platform/io/Files.h"
#include "platform/io/IoState.h"

void PrefsCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

namespace {
using Database = std::unique_ptr<sqlite3, PrefsCloser>;

// sqlite3_close refuses to close a connection that still has unfinalized statements, so a
// Statement must be destroyed before the Database it was prepared on.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Declared early because Check takes its error text from the current store, while Store itself
// needs TryOpen, which is defined further down.
Database& Store();

void Check(int result, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(std::string("key-value store: ") + what + ": " + sqlite3_errmsg(Store().get()));
}

// Reads the error from the connection it was given instead of using Check: TryOpen calls this on a
// database that is not yet in Store(), so Check would report on a different connection.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("key-value store: ") + sqlite3_errmsg(db));
    return Statement(raw);
}

// The only schema the store accepts: a view, a trigger or a table without this key would make
// writes fail silently or let a key hold several rows.
constexpr std::string_view TableSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// Each object in the schema as "type name sql"; nothing when it cannot be read.
std::optional<std::vector<std::string>> Schema(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    // Descending type puts "table" before "index", the order in which HasOwnSchema lists its
    // expected objects.
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master ORDER BY type DESC, name;", -1, &raw, nullptr) !=
        SQLITE_OK)
        return std::nullopt;
    Statement schema(raw);
    std::vector<std::string> objects;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(schema.get())) == SQLITE_ROW) {
        std::string object;
        for (int column = 0; column < 3; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), column));
            // The index SQLite makes for a primary key has a null sql column, which becomes "-"
            // here.
            object += (column ? " " : "") + std::string(text ? text : "-");
        }
        objects.push_back(std::move(object));
    }
    // Leaving the loop with anything but SQLITE_DONE means the read failed, so a partial list is
    // not mistaken for a complete schema.
    if (step != SQLITE_DONE) return std::nullopt;
    return objects;
}

// SQLite keeps the text of the CREATE TABLE statement, so the comparison is by character: even a
// changed space in TableSql would make existing stores count as foreign. An unreadable schema
// compares unequal too.
bool HasOwnSchema(sqlite3* db) {
    const std::vector<std::string> own = {"table prefs " + std::string(TableSql), "index sqlite_autoindex_prefs_1 -"};
    return Schema(db) == own;
}

// Opens and checks a store, creating the table in an empty one; null when the file is not a
// store of ours. Nothing is written to a file that is not.
Database TryOpen(const std::string& file) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Takes ownership before the result is checked, because sqlite3_open_v2 usually hands back a
    // handle even on failure, and that handle must still be closed.
    Database db(raw);
    if (opened != SQLITE_OK || sqlite3_exec(db.get(), "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    const auto schema = Schema(db.get());
    if (!schema) return nullptr;
    // An empty schema means a new or blank database, the one case in which the table is created.
    // Other files must already match, and the check below covers both cases.
    if (schema->empty() &&
        sqlite3_exec(db.get(), std::string(TableSql).append(";").c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return nullptr;
    if (!HasOwnSchema(db.get())) return nullptr;
    // quick_check yields a single row "ok" for a sound database and descriptions of the problems
    // otherwise, so the first row is enough.
    Statement check = Prepare(db.get(), "PRAGMA quick_check;");
    if (sqlite3_step(check.get()) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok")
        return nullptr;
    return db;
}

// The store and the files SQLite keeps beside it. SQLite would block for good on a FIFO among
// them and write through a link: each must be a regular file or nothing.
std::vector<std::string> StoreFiles(const std::string& file) { return {file, file + "-journal", file + "-wal", file + "-shm"}; }

bool OnlyRegularFiles(const std::vector<std::string>& files) {
    return std::all_of(files.begin(), files.end(), [](const std::string& path) {
        const PathKind kind = KindAt(path);
        return kind == PathKind::Absent || kind == PathKind::File;
    });
}

Database& Store() {
    Database& db = IoState::Get().prefs;
    if (!db) db = TryOpen(":memory:");
    return db;
}

void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before the statement is stepped.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Writes one row; `bindValue` receives the statement and the index of the value parameter, so each
// type binds with its own SQLite call. As key is the primary key, REPLACE drops an older row of
// whatever kind: setting an int and then a string leaves only the string.
template <class BindValue>
void Put(std::string_view key, const char* kind, BindValue bindValue) {
    Statement statement = Prepare(Store().get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?);");
    Bind(statement.get(), 1, key);
    Bind(statement.get(), 2, kind);
    bindValue(statement.get(), 3);
    Check(sqlite3_step(statement.get()), "write");
}

// Picks the kind name and the binding by the variant's current alternative. The names must stay
// equal to those the getters pass to Read, or stored values would read as defaults.
void Put(const PlayerPrefs::Change& change) {
    struct {
        std::string_view key;
        void operator()(int value) const {
            Put(key, "int", [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
        }
        void operator()(float value) const {
            Put(key, "float", [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
        }
        void operator()(const std::string& value) const {
            Put(key, "string", [&value](sqlite3_stmt* s, int i) { Bind(s, i, value); });
        }
    } put{change.key};
    std::visit(put, change.value);
}

// The row for `key` when it holds `kind`.
Statement Read(std::string_view key, std::string_view kind) {
    Statement statement = Prepare(Store().get(), "SELECT value FROM prefs WHERE key = ? AND kind = ?;");
    Bind(statement.get(), 1, key);
    Bind(statement.get(), 2, kind);
    // The statement is returned still standing on its row, so the caller can read column 0 for as
    // long as it holds it. A failed step gives null just as a missing row does.
    return sqlite3_step(statement.get()) == SQLITE_ROW ? std::move(statement) : nullptr;
}
}

namespace {
// Lives apart from the connection, so it keeps counting when Open or Close replaces the store.
unsigned revision = 0;
}

unsigned PlayerPrefs::Revision() { return revision; }

void PlayerPrefs::Open(const std::string& file) {
    const std::vector<std::string> files = StoreFiles(file);
    // The file kinds are checked before SQLite touches any of them. When TryOpen fails it has
    // closed its connection by the time it returns, so the files can then be moved.
    Database db = OnlyRegularFiles(files) ? TryOpen(file) : nullptr;
    if (!db) {
        // A journal left beside a fresh store would be played back into it, so all of it goes.
        std::string kept;
        for (const std::string& path : files)
            if (KindAt(path) != PathKind::Absent) kept += (kept.empty() ? "" : ", ") + File::KeepAside(path);
        Debug::LogError("key-value store " + file + " could not be opened; kept it as " + kept + " and started a fresh store");
        db = TryOpen(file);
        // If the second attempt fails as well, the exception leaves the previous store in place,
        // since Store() is assigned only afterwards.
        if (!db) throw std::runtime_error("key-value store: cannot create " + file);
    }
    Store() = std::move(db);
    ++revision;
}

void PlayerPrefs::Close() {
    // Assigning the new database closes the old one through PrefsCloser. Later reads find no keys,
    // and later writes last only as long as this in-memory store.
    Store() = TryOpen(":memory:");
    ++revision;
}

// A batch of one, so each call costs a whole transaction and flush; several related values belong
// in a single Apply.
void PlayerPrefs::SetInt(std::string_view key, int value) { Apply({{std::string(key), value}}); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Apply({{std::string(key), value}}); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Apply({{std::string(key), std::string(value)}}); }

void PlayerPrefs::Apply(const std::vector<Change>& changes) {
    sqlite3* db = Store().get();
    ++revision;
    // IMMEDIATE takes the write lock up front, so a locked database fails here before any row is
    // written. It stands outside the try because there is nothing to roll back yet.
    Check(sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), "begin");
    try {
        for (const Change& change : changes) Put(change);
        Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), "commit");
    } catch (...) {
        // The result is ignored so that the caller sees the original error, whose message was
        // already copied into the exception.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
    Durability::Flush();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto row = Read(key, "int");
    return row ? sqlite3_column_int(row.get(), 0) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto row = Read(key, "float");
    return row ? static_cast<float>(sqlite3_column_double(row.get(), 0)) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto row = Read(key, "string");
    if (!row) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 0));
    // The length comes from SQLite, so text with embedded NUL characters comes back whole. A
    // stored NULL reads as an empty string, not as the default.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row.get(), 0))) : std::string();
}

std::string PlayerPrefs::KindOf(std::string_view key) {
    Statement statement = Prepare(Store().get(), "SELECT kind FROM prefs WHERE key = ?;");
    Bind(statement.get(), 1, key);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return "";
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return kind ? kind : "";
}

bool PlayerPrefs::HasKey(std::string_view key) { return !KindOf(key).empty(); }

// Deleting an absent key is no error: the statement still ends in SQLITE_DONE, and the revision
// still moves.
void PlayerPrefs::DeleteKey(std::string_view key) {
    Statement statement = Prepare(Store().get(), "DELETE FROM prefs WHERE key = ?;");
    Bind(statement.get(), 1, key);
    ++revision;
    Check(sqlite3_step(statement.get()), "delete");
    Durability::Flush();
}

void PlayerPrefs::DeleteAll() {
    ++revision;
    // A single statement is its own transaction, so either all rows go or none; the table itself
    // stays.
    Check(sqlite3_exec(Store().get(), "DELETE FROM prefs;", nullptr, nullptr, nullptr), "delete all");
    Durability::Flush();
}
