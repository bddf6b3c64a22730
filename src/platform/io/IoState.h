// What the io module keeps while the engine runs: the folders, the resource root and the open
// key-value store, which closes (and so reaches the disk) only after every module above it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSlots.h"

struct sqlite3;

struct AppPaths {
    std::string data;
    std::string cache;
};

struct ResourceRoot {
    std::string path = "resources";
    std::filesystem::path canonical = std::filesystem::weakly_canonical(path);
};

struct PrefsCloser {
    void operator()(sqlite3* db) const;
};

struct IoState {
    static IoState& Get() { return EngineSlots::Running(EngineSlots::io); }

    std::optional<AppPaths> paths;  // the platform's own, made on first use, unless chosen before
    ResourceRoot resources;
    std::unique_ptr<sqlite3, PrefsCloser> prefs;  // a store in memory until one is opened
};
