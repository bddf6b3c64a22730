// What the kill tests share: a fresh data folder with the shipped resources, and their
// settings from the environment (LUMIDOLL_KILLS, LUMIDOLL_KILL_SEED).
#pragma once

#include <cstdlib>

#include "data/DataDirFixture.h"
#include "platform/io/PlayerPrefs.h"

class KillFixture : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    }
    void TearDown() override {
        PlayerPrefs::Close();
        DataDirFixture::TearDown();
    }

    static int FromEnvironment(const char* name, int fallback) {
        const char* value = std::getenv(name);
        return value ? std::atoi(value) : fallback;
    }
};
