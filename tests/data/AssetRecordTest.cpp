/*
 * Checks that record files load by resource path into their typed structs, that bad paths and
 * mismatched files throw, and that an IdentityTag describes itself as JSON. The tests share
 * DataDirFixture, under an alias that gives the suite its name.
 */
#include <gtest/gtest.h>

#include "DataDirFixture.h"
#include "data/AssetRecords.h"
#include "data/IdentityTag.h"
#include "data/RecordResource.h"

namespace {

using AssetRecords = DataDirFixture;

TEST_F(AssetRecords, LoadByResourcePath) {
    auto skin = LoadRecordResource<ColorLump>("ColorLumps/Skin/fair");
    EXPECT_EQ(skin.Id, "fair");
    EXPECT_EQ(skin.Basic, (Color32{255, 226, 212, 255}));
    EXPECT_EQ(skin.Line.g, 140);

    // An absent colour stays white: the layer keeps its own colours.
    auto eye = LoadRecordResource<EyeColorLump>("ColorLumps/Eye/blue");
    EXPECT_EQ(eye.Base1, (Color32{70, 120, 220, 255}));
    EXPECT_EQ(eye.Subline2, (Color32{}));

    auto hair = LoadRecordResource<Composition>("Compositions/bob");
    // Comparing whole vectors also fixes the order: the base sprite comes before the line sprite.
    EXPECT_EQ(ItemsOf(hair.Sprites), (std::vector<std::string>{"Props/Hair/Bangs/bob_base", "Props/Hair/Bangs/bob_line"}));

    auto pose = LoadRecordResource<Pose>("Poses/coat");
    EXPECT_EQ(pose.Base, "Props/Pose/coat_base");
    // Subline tests as false here, while Base holds a path.
    EXPECT_FALSE(pose.Subline);
}

TEST_F(AssetRecords, MissingOrWrongRecordNamesThePath) {
    // Announced before the loop, since the load of the second path is what logs it.
    ExpectErrorLogged("refused resource path \"../outside\"");
    for (const char* path : {"ColorLumps/Skin/none", "../outside"}) {
        try {
            LoadRecordResource<ColorLump>(path);
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& error) {
            // Both failures must be std::runtime_error with the requested path in the message; any
            // other exception type escapes the catch and fails the test.
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
    // A pose file read as a colour lump: its keys are not a colour lump's.
    EXPECT_THROW(LoadRecordResource<ColorLump>("Poses/coat"), std::runtime_error);
}

TEST_F(AssetRecords, IdentityTagShowsItsIdentityToTheDriver) {
    auto* tag = GameObject::Create("Item")->AddComponent<IdentityTag>();
    tag->IdentityInfo = {"200001", "Clothes/Upper", 3, EUnlockType::Coin};
    nlohmann::json out;
    tag->Describe(out);
    // The category keeps its slash as plain text, while the unlock type comes out as a number, 1
    // for Coin.
    EXPECT_EQ(out["IdentityInfo"]["Category"], "Clothes/Upper");
    EXPECT_EQ(out["IdentityInfo"]["UnlockType"], 1);
}

}  // namespace
