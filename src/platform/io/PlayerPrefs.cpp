#include "platform/io/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/io/Durability.h"

namespace {
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

Database& Store();

void Check(int result, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(std::string("key-value store: ") + what + ": " + sqlite3_errmsg(Store().get()));
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("key-value store: ") + sqlite3_errmsg(db));
    return Statement(raw);
}

// A `prefs` table that another program made (other columns, rows without a key or kind) is
// no store of ours: reading it would hand out nulls where a kind must be.
bool HasStoreShape(sqlite3* db) {
    static const char* const columns[] = {"key", "kind", "value"};
    Statement info = Prepare(db, "PRAGMA table_info(prefs);");
    std::size_t found = 0;
    for (; sqlite3_step(info.get()) == SQLITE_ROW; ++found) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        if (found >= std::size(columns) || !name || std::string_view(name) != columns[found]) return false;
    }
    if (found != std::size(columns)) return false;
    Statement holes = Prepare(db, "SELECT count(*) FROM prefs WHERE key IS NULL OR kind IS NULL;");
    return sqlite3_step(holes.get()) == SQLITE_ROW && sqlite3_column_int64(holes.get(), 0) == 0;
}

// Opens and checks a store; null when the file is not a usable store.
Database TryOpen(const std::string& file) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) return nullptr;
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
        "SELECT count(*) FROM prefs;";
    if (sqlite3_exec(db.get(), setup, nullptr, nullptr, nullptr) != SQLITE_OK || !HasStoreShape(db.get())) return nullptr;
    Statement check = Prepare(db.get(), "PRAGMA quick_check;");
    if (sqlite3_step(check.get()) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok")
        return nullptr;
    return db;
}

Database& Store() {
    static Database db = TryOpen(":memory:");
    return db;
}

void Bind(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

template <class BindValue>
void Write(std::string_view key, const char* kind, BindValue bindValue) {
    Statement statement = Prepare(Store().get(), "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?);");
    Bind(statement.get(), 1, key);
    Bind(statement.get(), 2, kind);
    bindValue(statement.get(), 3);
    Check(sqlite3_step(statement.get()), "write");
    Durability::Flush();
}

// The row for `key` when it holds `kind`.
Statement Read(std::string_view key, std::string_view kind) {
    Statement statement = Prepare(Store().get(), "SELECT value FROM prefs WHERE key = ? AND kind = ?;");
    Bind(statement.get(), 1, key);
    Bind(statement.get(), 2, kind);
    return sqlite3_step(statement.get()) == SQLITE_ROW ? std::move(statement) : nullptr;
}
}

void PlayerPrefs::Open(const std::string& file) {
    Database db = TryOpen(file);
    if (!db) {
        std::string aside = file + ".unreadable";
        for (int n = 2; std::filesystem::exists(aside); ++n) aside = file + ".unreadable" + std::to_string(n);
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        Debug::LogError("key-value store " + file + " could not be opened; kept it as " + aside + " and started a fresh store");
        db = TryOpen(file);
        if (!db) throw std::runtime_error("key-value store: cannot create " + file);
    }
    Store() = std::move(db);
}

void PlayerPrefs::Close() { Store() = TryOpen(":memory:"); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, "int", [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, "float", [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, "string", [value](sqlite3_stmt* s, int i) { Bind(s, i, value); });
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

void PlayerPrefs::DeleteKey(std::string_view key) {
    Statement statement = Prepare(Store().get(), "DELETE FROM prefs WHERE key = ?;");
    Bind(statement.get(), 1, key);
    Check(sqlite3_step(statement.get()), "delete");
    Durability::Flush();
}

void PlayerPrefs::DeleteAll() {
    Check(sqlite3_exec(Store().get(), "DELETE FROM prefs;", nullptr, nullptr, nullptr), "delete all");
    Durability::Flush();
}
