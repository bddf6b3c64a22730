#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/DataManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/services/NativeSide.h"
#include "platform/services/RecordingNativeSide.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

// A fresh data directory and the fixture catalogue for each test; the game's native side records.
class DataDirFixture : public WorldTest {
protected:
    static std::filesystem::path FixtureRoot() { return std::filesystem::path(LUMIDOLL_SOURCE_DIR) / "tests/data/fixtures"; }

    void SetUp() override {
        WorldTest::SetUp();
        root = temp.path();
        // SetUp only names this folder and does not create it, so a test that needs it there
        // before start-up calls Write or create_directories.
        data = root / "data";
        Application::SetDataPath(data.string());
        Resources::SetRoot(FixtureRoot().string());
        auto recording = std::make_unique<RecordingNativeSide>();
        // Taken before the move, which leaves recording null.
        native = recording.get();
        NativeSide::Install(std::move(recording));
        Debug::TakeCaptured();
    }

    void TearDown() override {
        WorldTest::TearDown();
        NativeSide::Install(nullptr);
    }

    DataManager& StartDataManager() {
        auto* manager = GameObject::Create("DataManager")->AddComponent<DataManager>();
        EXPECT_EQ(DataManager::Instance, manager);
        return *manager;
    }

    // Start-up again, as the next run of the game.
    DataManager& Restart() {
        // With no manager running this is a plain first start. References from an earlier start
        // must not be used afterwards.
        if (DataManager::Instance) World::Instance().Clear();
        return StartDataManager();
    }

    static std::string Read(const std::filesystem::path& path) {
        std::ostringstream text;
        // A missing file reads as an empty string.
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string Shipped(const std::string& name) { return Read(FixtureRoot() / "Data" / (name + ".json")); }

    // Every log line since the last call, one per line.
    static std::string TakeLog() {
        std::string all;
        for (auto& entry : Debug::TakeCaptured()) all += entry.message + "\n";
        return all;
    }

    TempDir temp;
    std::filesystem::path root;
    std::filesystem::path data;
    RecordingNativeSide* native = nullptr;
};
