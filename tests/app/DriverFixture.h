// The real game started headless in a fresh data folder, with a driver to ask.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Game.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "support/ProgramEngine.h"
#include "support/TempDir.h"

class DriverFixture : public ::testing::Test {
protected:
    // `options` adds to the headless defaults (a size, a language).
    explicit DriverFixture(Options options = {})
        : settings(Headless(std::move(options), dir.path())), engine(EngineSettingsOf(settings)), game(settings) {}

    void SetUp() override {
        Debug::SetEcho(false);
        game.Start();
    }
    nlohmann::json Ask(const std::string& line) { return nlohmann::json::parse(driver.Execute(line)); }

    ProgramEngineSetAside aside;
    TempDir dir;
    Options settings;
    Engine engine;
    Game game;
    Driver driver{game};

private:
    static Options Headless(Options options, const std::string& dataDir) {
        options.headless = true;
        options.dataDir = dataDir;
        options.resourceDir = LUMIDOLL_RESOURCE_DIR;
        return options;
    }
};
