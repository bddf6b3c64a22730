/*
 * Runs the data manager's start-up and saves against real files in a temporary data folder, then
 * compares the files and the records in memory. Tests put the folder into a given state, start the
 * manager, and where needed call Restart to read back what was saved. The player record is stored
 * encrypted, so its checks go through Misc, while the unlock list, last outfit and template
 * library are plain JSON. A parameterised suite covers saves made after the coin count went
 * negative.
 */
#include <gtest/gtest.h>

#include "DataDirFixture.h"
#include "data/Misc.h"
#include "platform/io/JsonRecord.h"

namespace fs = std::filesystem;

namespace {

using DataManagerStartUp = DataDirFixture;

TEST_F(DataManagerStartUp, FirstRunWritesTheShippedRecords) {
    auto& manager = StartDataManager();

    EXPECT_EQ(Read(data / "Unlocked.json"), Shipped("Unlocked"));
    EXPECT_EQ(Read(data / "LateTemplate.json"), Shipped("InitialTemplate"));
    EXPECT_EQ(Read(data / "TemplateLibrary.json"), Shipped("TemplateLibrary"));
    // Decrypted before comparing; the plain text has to match the shipped record byte for byte.
    EXPECT_EQ(Misc::AesDecrypt(Read(data / "Data" / "vbtufbse.aj")), Shipped("User"));

    const std::string blank = Read(FixtureRoot() / "StreamingAssets" / "TemplatePic.png");
    std::vector<std::string> pictures;
    for (auto& entry : fs::directory_iterator(data / "TemplatePics")) pictures.push_back(entry.path().filename());
    EXPECT_EQ(pictures.size(), 10u);
    // The size check above rules out extra files, and this loop checks the names TemplatePic0.png
    // to TemplatePic9.png and their bytes.
    for (int n = 0; n < 10; ++n)
        EXPECT_EQ(Read(data / "TemplatePics" / ("TemplatePic" + std::to_string(n) + ".png")), blank) << n;

    EXPECT_EQ(manager.DataUser.GachaCoin, 100);
    EXPECT_FALSE(manager.IsException);
    ASSERT_TRUE(manager.LateTemplate.Skin);
    EXPECT_EQ(manager.LateTemplate.Skin->Id, "000001");
    EXPECT_EQ(ItemsOf(manager.DataSignItems.SignItemList).size(), 15u);
    EXPECT_EQ(ItemsOf(manager.DataProps.UpperList).at(0)->UnlockValue, 30);
    EXPECT_EQ(manager.UserDataPath, (data / "Data" / "vbtufbse.aj").string());
}

TEST_F(DataManagerStartUp, LaterRunReadsThePlayerFilesAndWritesNothing) {
    User user;
    user.GachaCoin = 250;
    // No count is given here, and the entry must read back with a Count of 1.
    user.OwnedPropList->emplace_back("200002", EUnlockType::Gacha);
    Write(data / "Data" / "vbtufbse.aj", Misc::AesEncrypt(JsonRecord::Text(user)));
    Write(data / "Unlocked.json", R"({"UnlockedVideoItemList":["200001"]})");
    Write(data / "LateTemplate.json", R"({"Upper":{"Id":"200001","Color":"ColorLumps/Upper/red"}})");
    Write(data / "TemplateLibrary.json", R"({"TemplateList":[{},{"Skin":null}]})");
    // The folder is left empty on purpose: its presence is enough for start-up to skip copying the
    // blank pictures, so it must still be empty at the end.
    fs::create_directories(data / "TemplatePics");
    // Taken after the test's own writes and before start-up, so a rewrite by start-up would show
    // up as a changed time even if the content were the same.
    const auto before = fs::last_write_time(data / "Unlocked.json");

    auto& manager = StartDataManager();
    EXPECT_EQ(manager.DataUser.GachaCoin, 250);
    EXPECT_EQ(ItemsOf(manager.DataUser.OwnedPropList).at(0).Count, 1);
    EXPECT_EQ(ItemsOf(manager.DataUnlocked.UnlockedVideoItemList), std::vector<std::string>{"200001"});
    ASSERT_TRUE(manager.LateTemplate.Upper);
    EXPECT_EQ(manager.LateTemplate.Upper->Color, "ColorLumps/Upper/red");
    EXPECT_EQ(ItemsOf(manager.DataTemplateLibrary.TemplateList).size(), 2u);
    EXPECT_EQ(fs::last_write_time(data / "Unlocked.json"), before);
    EXPECT_TRUE(fs::is_empty(data / "TemplatePics"));
}

// Unlike a first run, where the Data folder is absent and the shipped record gets written, an
// existing folder without a record gives the initial 100 coins in memory only. The file appears
// with the first SaveUserData.
TEST_F(DataManagerStartUp, DataFolderWithoutRecordUsesTheInitialRecordAndWritesNothing) {
    fs::create_directories(data / "Data");
    auto& manager = StartDataManager();
    EXPECT_EQ(manager.DataUser.GachaCoin, 100);
    EXPECT_FALSE(fs::exists(data / "Data" / "vbtufbse.aj"));

    manager.SaveUserData();
    EXPECT_EQ(JsonRecord::Parse<User>(Misc::AesDecrypt(Read(data / "Data" / "vbtufbse.aj"))).GachaCoin, 100);
}

TEST_F(DataManagerStartUp, MissingBlankPictureIsLoggedAndTriedAgainNextRun) {
    const fs::path resources = root / "resources";
    // Works on a copy, because the test removes and damages resource files and the checked-in
    // fixtures must stay as they are.
    fs::copy(FixtureRoot(), resources, fs::copy_options::recursive);
    Resources::SetRoot(resources.string());
    ExpectErrorLogged("blank outfit picture");
    ExpectErrorLogged("refused resource path \"StreamingAssets/TemplatePic\": it leads outside the resource folder");
    // The empty string stands for a removed file, the other for a file whose bytes are no picture.
    // Both must leave no TemplatePics folder behind, since an existing folder would make the next
    // run skip the copy.
    for (std::string damage : {"", "not a picture"}) {
        if (damage.empty()) fs::remove(resources / "StreamingAssets" / "TemplatePic.png");
        else Write(resources / "StreamingAssets" / "TemplatePic.png", damage);
        Restart();
        EXPECT_NE(TakeLog().find("blank outfit picture"), std::string::npos) << damage;
        EXPECT_FALSE(fs::exists(data / "TemplatePics")) << damage;
    }
    // A picture that is a link out of the resources is refused like a missing one.
    const fs::path picture = resources / "StreamingAssets" / "TemplatePic.png";
    fs::remove(picture);
    // The target is made absolute because a relative link would be resolved from the folder that
    // holds the link.
    fs::create_symlink(fs::absolute(FixtureRoot() / "StreamingAssets" / "TemplatePic.png"), picture);
    Restart();
    EXPECT_NE(TakeLog().find("outside the resource folder"), std::string::npos);
    EXPECT_FALSE(fs::exists(data / "TemplatePics"));

    fs::remove(picture);
    fs::copy_file(FixtureRoot() / "StreamingAssets" / "TemplatePic.png", picture);
    // With a real picture back in place the same data folder recovers, down to the highest
    // numbered copy.
    Restart();
    EXPECT_TRUE(fs::exists(data / "TemplatePics" / "TemplatePic9.png"));
}

TEST_F(DataManagerStartUp, MissingCatalogueResourceIsAPackagingError) {
    const fs::path resources = root / "resources";
    fs::copy(FixtureRoot(), resources, fs::copy_options::recursive);
    Resources::SetRoot(resources.string());
    fs::remove(resources / "Data" / "Lumps.json");
    // The failure is logged and not thrown to the caller, and StartDataManager still expects
    // Instance to be set although Awake did not finish.
    StartDataManager();
    ExpectErrorLogged("Awake failed: resource Data/Lumps is missing");
}

TEST_F(DataManagerStartUp, SavesWriteWhatIsInMemory) {
    auto& manager = StartDataManager();
    manager.DataUser.GachaCoin = 42;
    manager.BackupUserData();
    // The backup is parsed without decrypting: it is plain JSON in spite of its extension.
    EXPECT_EQ(JsonRecord::Parse<User>(Read(data / "Data" / "bak.aj")).GachaCoin, 42);

    manager.DataUnlocked.UnlockedVideoItemList->push_back("2000011");
    manager.SaveUnlocked();
    manager.DataTemplateLibrary.TemplateList->push_back(manager.InitialTemplate);
    manager.SaveTemplateLibrary();
    Template outfit;
    outfit.Outer = std::make_shared<OuterModel>();
    outfit.Outer->PosePath = "Poses/coat";
    // The outfit to save is passed in, whereas the other saves here take their data from the
    // manager's own fields.
    manager.SaveLateTemplate(outfit);
    manager.SavePlainToCipherText(manager.DataUnlocked, (data / "extra.aj").string());

    // Reads everything back through a new start-up, so the checks see the files and not leftover
    // memory. Exactly one entry in each list also shows that the shipped lists were empty.
    auto& next = Restart();
    EXPECT_EQ(ItemsOf(next.DataUnlocked.UnlockedVideoItemList), std::vector<std::string>{"2000011"});
    EXPECT_EQ(ItemsOf(next.DataTemplateLibrary.TemplateList).size(), 1u);
    ASSERT_TRUE(next.LateTemplate.Outer);
    EXPECT_EQ(next.LateTemplate.Outer->PosePath, "Poses/coat");
    EXPECT_EQ(ItemsOf(JsonRecord::Parse<Unlocked>(Misc::AesDecrypt(Read(data / "extra.aj"))).UnlockedVideoItemList).size(), 1u);
}

// Saving a record whose coins went negative, in both forms.
struct NegativeSaveCase {
    const char* name;
    // True calls SaveUserData with a text argument, false calls it without one.
    bool secondForm;
    std::optional<int> storedCoins;   // nothing: no stored record
    int expectedCoins;                // DataUser afterwards
    std::optional<int> writtenCoins;  // nothing: the file is left as it was
    bool toast;
};

class NegativeCoinSave : public DataDirFixture, public testing::WithParamInterface<NegativeSaveCase> {};

// Starts with the stored coins, sets the coins in play to -5 and saves. With 120 stored, both
// forms go back to 120 and leave the file alone. With -3 stored, the first form resets to 0 and
// writes that, while the second takes over the -3, writes nothing and shows a toast. With nothing
// stored, the first form again writes 0 and the second stays at -5 with a toast.
TEST_P(NegativeCoinSave, FallsBackToTheStoredCopy) {
    const auto& c = GetParam();
    const fs::path file = data / "Data" / "vbtufbse.aj";
    // The folder must exist even when no record is stored; otherwise start-up would count as a
    // first run and write the shipped record, and the nothing-stored cases would have a stored
    // copy.
    fs::create_directories(data / "Data");
    if (c.storedCoins) {
        User stored;
        stored.GachaCoin = *c.storedCoins;
        stored.SignDays = 4;
        Write(file, Misc::AesEncrypt(JsonRecord::Text(stored)));
    }
    // Empty when there is no file, so the comparison below also holds if the save leaves the file
    // missing.
    const std::string before = Read(file);
    auto& manager = StartDataManager();
    manager.DataUser.GachaCoin = -5;
    // Drops toasts from start-up, so the last check sees just those of the save.
    native->TakeToasts();

    if (c.secondForm) manager.SaveUserData("unlockprop");
    else manager.SaveUserData();

    EXPECT_EQ(manager.DataUser.GachaCoin, c.expectedCoins);
    if (c.writtenCoins) EXPECT_EQ(JsonRecord::Parse<User>(Misc::AesDecrypt(Read(file))).GachaCoin, *c.writtenCoins);
    else EXPECT_EQ(Read(file), before);
    EXPECT_EQ(native->TakeToasts(), c.toast ? std::vector<std::string>{"fail to save data"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(BothForms, NegativeCoinSave,
                         testing::Values(NegativeSaveCase{"FirstFormStoredValid", false, 120, 120, std::nullopt, false},
                                         NegativeSaveCase{"FirstFormStoredInvalid", false, -3, 0, 0, false},
                                         NegativeSaveCase{"FirstFormNothingStored", false, std::nullopt, 0, 0, false},
                                         NegativeSaveCase{"SecondFormStoredValid", true, 120, 120, std::nullopt, false},
                                         NegativeSaveCase{"SecondFormStoredInvalid", true, -3, -3, std::nullopt, true},
                                         NegativeSaveCase{"SecondFormNothingStored", true, std::nullopt, -5, std::nullopt, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DataManagerStartUp, ValidRecordIsSavedByBothForms) {
    auto& manager = StartDataManager();
    for (bool secondForm : {false, true}) {
        // The first form saves 0 coins, the lowest valid count, and the second saves 7.
        manager.DataUser.GachaCoin = secondForm ? 7 : 0;
        secondForm ? manager.SaveUserData("drawprop") : manager.SaveUserData();
        EXPECT_EQ(JsonRecord::Parse<User>(Misc::AesDecrypt(Read(data / "Data" / "vbtufbse.aj"))).GachaCoin,
                  manager.DataUser.GachaCoin);
    }
    // The result reads the other way round from the name: false for the valid 7 coins, true once
    // the count is negative.
    EXPECT_FALSE(manager.VerifyDataUser("any"));
    manager.DataUser.GachaCoin = -1;
    EXPECT_TRUE(manager.VerifyDataUser("any"));
}

}  // namespace
