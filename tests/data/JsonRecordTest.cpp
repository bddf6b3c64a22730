/*
 * Pins down how the game's records are read from and written to JSON. A table of documents, each
 * paired with a reader for one record type, checks which input is accepted and that a refusal
 * names the offending key by its full path. The remaining tests cover defaults, null lists, enum
 * numbers without a name, field order and round trips. Together they fix the format of the player
 * files, so a change that breaks one may also make existing saves unreadable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/AssetRecords.h"
#include "data/CatalogueRecords.h"
#include "data/PlayerRecords.h"
#include "platform/io/JsonRecord.h"

namespace {

using Reader = std::function<void(std::string_view)>;

// Hides the record type behind one function type, so that cases for different records fit in the
// same table. The parsed value is dropped, as just success or the error matters.
template <class T>
Reader As() {
    return [](std::string_view text) { JsonRecord::Parse<T>(text); };
}

struct DocumentCase {
    const char* name;
    Reader read;
    std::string document;
    // Empty: the read succeeds. Otherwise a text the error must contain (the key, quoted).
    std::string error;
};

class ReadDocument : public testing::TestWithParam<DocumentCase> {};

// Only RecordReadError is caught; any other exception type fails the test, so parser errors have
// to be turned into that type first.
TEST_P(ReadDocument, SucceedsOrNamesTheKey) {
    const auto& c = GetParam();
    if (c.error.empty()) {
        EXPECT_NO_THROW(c.read(c.document));
        return;
    }
    try {
        c.read(c.document);
        FAIL() << "read succeeded";
    } catch (const RecordReadError& error) {
        EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
    }
}

// Paths count list elements from zero: an unknown Extra in the second owned prop is reported as
// OwnedPropList[1].Extra. The value 3000000000 is refused because a 32-bit int ends at 2147483647,
// and colour channels of 256 and -1 are refused too. Enums take integers without a named value,
// such as 7, but no names and no null. A null model in a list is accepted, a null string is not.
// UnitList entries are read as plain units, so LeftColor is unknown there.
INSTANTIATE_TEST_SUITE_P(
    JsonConventions, ReadDocument,
    testing::Values(
        DocumentCase{"EmptyObject", As<User>(), "{}", ""},
        DocumentCase{"AllKeys", As<User>(),
                     R"({"GachaCoin":5,"SignDays":1,"SignRound":0,"OwnedPropList":[],"OwnedLumpList":null})", ""},
        DocumentCase{"NotJson", As<User>(), "{\"GachaCoin\":", "not JSON"},
        DocumentCase{"TrailingText", As<User>(), "{} {}", "not JSON"},
        DocumentCase{"NotUtf8", As<PropRecord>(), "{\"Id\":\"\xff\"}", "not JSON"},
        DocumentCase{"RootNotObject", As<User>(), "[]", "\"(document)\""},
        DocumentCase{"UnknownKey", As<User>(), R"({"GachaCoin":1,"Coins":1})", "\"Coins\""},
        DocumentCase{"KeysAreCaseSensitive", As<User>(), R"({"gachaCoin":1})", "\"gachaCoin\""},
        DocumentCase{"IntAsString", As<User>(), R"({"GachaCoin":"5"})", "\"GachaCoin\""},
        DocumentCase{"IntAsFraction", As<User>(), R"({"GachaCoin":1.5})", "\"GachaCoin\""},
        DocumentCase{"IntTooLarge", As<User>(), R"({"GachaCoin":3000000000})", "\"GachaCoin\""},
        DocumentCase{"NullInt", As<User>(), R"({"SignDays":null})", "\"SignDays\""},
        DocumentCase{"NullBool", As<EyeModel>(), R"({"SingleColor":null})", "\"SingleColor\""},
        DocumentCase{"BoolAsInt", As<EyeModel>(), R"({"SingleColor":1})", "\"SingleColor\""},
        DocumentCase{"NullEnum", As<PropRecord>(), R"({"UnlockType":null})", "\"UnlockType\""},
        DocumentCase{"EnumByName", As<PropRecord>(), R"({"UnlockType":"Coin"})", "\"UnlockType\""},
        DocumentCase{"AnyIntegerEnum", As<SignItem>(), R"({"Category":7})", ""},
        DocumentCase{"StringAsNumber", As<LumpRes>(), R"({"Id":12})", "\"Id\""},
        DocumentCase{"ListAsObject", As<Lumps>(), R"({"LumpList":{}})", "\"LumpList\""},
        DocumentCase{"NestedUnknownKey", As<User>(),
                     R"({"OwnedPropList":[{"Id":"001001","Count":1,"UnlockType":2},{"Id":"x","Extra":0}]})",
                     "\"OwnedPropList[1].Extra\""},
        DocumentCase{"DeepPath", As<TemplateLibrary>(), R"({"TemplateList":[{"Skin":{"Index":"1"}}]})",
                     "\"TemplateList[0].Skin.Index\""},
        DocumentCase{"DerivedKeyInPlainUnitList", As<Template>(), R"({"UnitList":[{"Id":"012001","LeftColor":null}]})",
                     "\"UnitList[0].LeftColor\""},
        DocumentCase{"NullStringElement", As<Unlocked>(), R"({"UnlockedVideoItemList":["a",null]})",
                     "\"UnlockedVideoItemList[1]\""},
        DocumentCase{"NullModelElement", As<Props>(), R"({"SkinList":[null]})", ""},
        DocumentCase{
            "MenuTabs", As<Items>(),
            R"({"FirItems":[{"Sprite":null,"SecItems":[{"NormalSprite":"skin","PressSprite":"skin_p","ColorLumps":null}]}]})",
            ""},
        DocumentCase{"ColourChannelTooLarge", As<ColorLump>(), R"({"Basic":{"r":256,"g":0,"b":0,"a":255}})", "\"Basic.r\""},
        DocumentCase{"ColourChannelNegative", As<EyeColorLump>(), R"({"Base2":{"a":-1}})", "\"Base2.a\""}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

// An absent list becomes an empty one, while an explicit null becomes no list at all. ItemsOf
// treats both as empty, but writing keeps them apart as an array and null, so code that touches a
// list directly must check that it has a value.
TEST(JsonRecord, AbsentKeysKeepDefaultsAndNullListsStayNull) {
    auto user = JsonRecord::Parse<User>(R"({"GachaCoin":7,"OwnedPropList":null})");
    EXPECT_EQ(user.GachaCoin, 7);
    ASSERT_TRUE(user.OwnedLumpList.has_value());
    EXPECT_TRUE(user.OwnedLumpList->empty());
    EXPECT_FALSE(user.OwnedPropList.has_value());
    EXPECT_TRUE(ItemsOf(user.OwnedPropList).empty());

    auto written = JsonRecord::Write(user);
    EXPECT_TRUE(written.at("OwnedPropList").is_null());
    EXPECT_TRUE(written.at("OwnedLumpList").is_array());
}

// The number must survive reading and writing as it is, because turning 5 into a named value would
// change the player's record on the next save.
TEST(JsonRecord, UnnamedEnumValueFiveSurvivesAndCountsAsFree) {
    auto record = JsonRecord::Parse<PropRecord>(R"({"Id":"001001","Count":1,"UnlockType":5})");
    EXPECT_EQ(static_cast<int>(record.UnlockType), 5);
    EXPECT_TRUE(IsFreeUnlock(record.UnlockType));
    EXPECT_FALSE(IsFreeUnlock(EUnlockType::Coin));
    EXPECT_EQ(JsonRecord::Write(record).at("UnlockType"), 5);
}

TEST(JsonRecord, WritingEmitsEveryFieldInOrderWithNulls) {
    auto written = JsonRecord::Write(OuterModel{});
    std::vector<std::string> keys;
    // Iteration follows the order of writing. An object with sorted keys would put Category first
    // and fail the comparison below.
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "Name", "Index", "Category", "IconPath", "ResType", "UnlockType",
                                              "UnlockValue", "ResPath", "Color", "ColorType", "ColorResList", "PosePath"}));
    EXPECT_TRUE(written.at("Color").is_null());
    EXPECT_EQ(written.at("UnlockType"), 0);
}

// Slots and lists hold shared pointers to models, and the writer goes by the object behind the
// pointer. The same eye sits in the Eye slot and in UnitList, and both places get its colour keys.
TEST(JsonRecord, ModelIsWrittenWithItsActualClass) {
    auto eye = std::make_shared<EyeModel>();
    eye->Id = "012001";
    eye->LeftColor = "ColorLumps/Eye/blue";
    eye->RightColor = "ColorLumps/Eye/green";

    Template outfit;
    outfit.Eye = eye;
    outfit.UnitList->push_back(eye);
    auto text = JsonRecord::Text(outfit);
    // Parsed with the JSON library directly, since the record reader refuses this text.
    auto written = nlohmann::json::parse(text);
    EXPECT_EQ(written.at("Eye").at("LeftColor"), "ColorLumps/Eye/blue");
    EXPECT_EQ(written.at("UnitList").at(0).at("RightColor"), "ColorLumps/Eye/green");

    // The slot keeps its colours; the plain UnitList entry cannot be read back.
    EXPECT_THROW(JsonRecord::Parse<Template>(text), RecordReadError);
    // Without the list entry the same outfit reads back, which shows that the refusal came from
    // UnitList and not from the Eye slot.
    outfit.UnitList->clear();
    auto reread = JsonRecord::Parse<Template>(JsonRecord::Text(outfit));
    ASSERT_TRUE(reread.Eye);
    EXPECT_EQ(reread.Eye->LeftColor, "ColorLumps/Eye/blue");
    EXPECT_EQ(reread.Eye->RightColor, "ColorLumps/Eye/green");
}

TEST(JsonRecord, NullSlotReadsBackEmpty) {
    auto outfit = JsonRecord::Parse<Template>(R"({"Outer":null,"Upper":{"Id":"200001"}})");
    EXPECT_FALSE(outfit.Outer);
    ASSERT_TRUE(outfit.Upper);
    EXPECT_EQ(outfit.Upper->Id, "200001");
    // Writing the outfit and reading it again must not turn the empty slot into a default model.
    EXPECT_FALSE(JsonRecord::Parse<Template>(JsonRecord::Text(outfit)).Outer);
}

// Mixes the cases that are easy to lose: a null colour list, a list with one filled entry, a model
// left at its defaults, and a completely empty outfit after a filled one.
TEST(JsonRecord, FullOutfitRoundTripsUnchanged) {
    auto hair = std::make_shared<HairModel>();
    hair->Id = "100003";
    hair->Name = "bob";
    hair->Index = 3;
    hair->Category = "Hair/Bangs";
    hair->UnlockType = EUnlockType::Coin;
    hair->UnlockValue = 120;
    hair->ColorType = "ColorLump";
    hair->ColorResList = std::nullopt;
    auto brow = std::make_shared<UnitModel>();
    brow->Id = "010002";
    brow->ColorResList->push_back(LumpRes{"0100021", "dark", "Icons/x", "Props/y", EUnlockType::Video, 0});

    TemplateLibrary library;
    Template outfit;
    outfit.Bang = hair;
    outfit.UnitList->push_back(brow);
    outfit.Background = std::make_shared<BackgroundModel>();
    library.TemplateList->push_back(outfit);
    library.TemplateList->push_back(Template{});

    auto text = JsonRecord::Text(library);
    // Comparing the two texts covers every written field and its order, without needing equality
    // operators on the records.
    EXPECT_EQ(JsonRecord::Text(JsonRecord::Parse<TemplateLibrary>(text)), text);
}

}  // namespace
