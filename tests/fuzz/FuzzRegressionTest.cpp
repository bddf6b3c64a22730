// Every input a fuzzer ever broke the game with stays here and must keep passing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FuzzTargets.h"
#include "platform/Debug.h"
#include "platform/Files.h"

namespace {
namespace fs = std::filesystem;

struct Target {
    const char* folder;
    std::function<void(std::string_view)> feed;
};

const Target Targets[] = {
    {"driver_command", Fuzz::DriverCommand},
};

TEST(FuzzRegressions, SavedInputsRunClean) {
    Debug::SetEcho(false);
    for (const auto& target : Targets) {
        const fs::path folder = fs::path(LUMIDOLL_SOURCE_DIR) / "fuzz" / "regressions" / target.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_NO_THROW(target.feed(File::ReadAllText(entry.path().string())));
        }
    }
}
}
