/*
 * Checks the resources that ship with the game by putting them through the program's own loaders.
 * One test starts the data manager on them and looks at its log, its lists and the files it leaves
 * in the data directory. The other walks four resource folders and parses each JSON file as the
 * record type of its folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataDirFixture.h"
#include "data/AssetRecords.h"
#include "platform/io/JsonRecord.h"

namespace fs = std::filesystem;

namespace {

class ShippedCatalogue : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        // Must come before StartDataManager, which each test that needs the manager calls later in
        // its own body.
        Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    }
};

TEST_F(ShippedCatalogue, StartsTheGameOnAFirstRun) {
    auto& manager = StartDataManager();
    const std::string log = TakeLog();
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;
    EXPECT_GE(ItemsOf(manager.DataSignItems.SignItemList).size(), 15u);
    EXPECT_FALSE(ItemsOf(manager.DataItem.FirItems).empty());
    EXPECT_TRUE(fs::exists(data / "TemplatePics" / "TemplatePic9.png"));
    // The data directory holds this file encrypted; decrypted, it must equal the shipped JSON byte
    // for byte.
    EXPECT_EQ(Misc::AesDecrypt(Read(data / "Data" / "vbtufbse.aj")), Read(fs::path(LUMIDOLL_RESOURCE_DIR) / "Data/User.json"));
}

TEST_F(ShippedCatalogue, EveryAssetRecordReads) {
    const std::map<std::string, std::function<void(const std::string&)>> readers = {
        {"ColorLumps", [](const std::string& text) { JsonRecord::Parse<ColorLump>(text); }},
        {"EyeColorLumps", [](const std::string& text) { JsonRecord::Parse<EyeColorLump>(text); }},
        {"Compositions", [](const std::string& text) { JsonRecord::Parse<Composition>(text); }},
        {"Pose", [](const std::string& text) { JsonRecord::Parse<Pose>(text); }},
    };
    for (const auto& [folder, read] : readers) {
        int count = 0;
        for (auto& entry : fs::recursive_directory_iterator(fs::path(LUMIDOLL_RESOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Counted before parsing, so a folder without JSON files fails below instead of
            // passing unchecked.
            ++count;
            try {
                read(Read(entry.path()));
            } catch (const RecordReadError& error) {
                ADD_FAILURE() << entry.path() << ": " << error.what();
            }
        }
        EXPECT_GT(count, 0) << folder;
    }
}

}  // namespace
