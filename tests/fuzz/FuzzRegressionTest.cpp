// Every input a fuzzer ever broke the game with stays here and must keep passing.
#include <gtest/gtest.h>

#include <filesystem>

#include "FuzzTargets.h"
#include "platform/core/Debug.h"
#include "platform/io/Files.h"

namespace {
namespace fs = std::filesystem;

const fs::path Regressions = fs::path(LUMIDOLL_SOURCE_DIR) / "fuzz" / "regressions";

TEST(FuzzRegressions, SavedInputsRunClean) {
    Debug::SetEcho(false);
    for (const auto& target : Fuzz::Targets()) {
        const fs::path folder = Regressions / target.name;
        if (!fs::is_directory(folder)) continue;  // nothing found in this reader yet
        for (auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_NO_THROW(target.feed(File::ReadAllText(entry.path().string())));
        }
    }
}

// A folder named after no target would never be replayed.
TEST(FuzzRegressions, EachFolderBelongsToATarget) {
    for (auto& entry : fs::directory_iterator(Regressions))
        EXPECT_NE(Fuzz::FindTarget(entry.path().filename().string()), nullptr) << entry.path();
}
}  // namespace
