// The persistent key-value store: ints, floats and strings in one SQLite table
// prefs(key, kind, value). Every write is durable when it returns. Until Open is called the
// store lives in memory.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

class PlayerPrefs {
public:
    // Opens (or creates) the store file. A file that is no store of the game's own schema, or a
    // store whose file or side files (journal, WAL) are anything but regular files, is moved
    // aside with its side files, each to "<name>.unreadable" (kept, never deleted), logged, and
    // a fresh store is used.
    static void Open(const std::string& file);
    static void Close();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // A key holding another kind of value reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // One change of a batch: the value a key gets, of the kind it holds.
    struct Change {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    // Writes every change in one transaction: all are durable when it returns, or none is made.
    static void Apply(const std::vector<Change>& changes);
    // Writes are already durable; kept for callers that save at checkpoints.
    static void Save() {}

    // "int", "float", "string", or "" when absent (for the driver).
    static std::string KindOf(std::string_view key);
    // Changes with every write, so a view drawn from the store redraws only when it changed.
    static unsigned Revision();
};
