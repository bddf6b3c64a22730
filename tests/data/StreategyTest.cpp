// Category codes pick the right list, filters keep list order, and the shared unit lists stay live.
#include <gtest/gtest.h>

#include "DataDirFixture.h"
#include "data/Streategy.h"

namespace {

// The unlock type is taken as an int and cast, so a test can build entries whose value has no name
// in the enum, such as 7.
template <class Model = UnitModel>
std::shared_ptr<Model> Entry(std::string id, int unlockType = 0, std::string name = "") {
    auto model = std::make_shared<Model>();
    model->Id = std::move(id);
    model->Name = std::move(name);
    model->UnlockType = static_cast<EUnlockType>(unlockType);
    return model;
}

// Each pointer is dereferenced, so the array must hold no null entries. An entry without an id
// shows as "<null>" in a failed comparison.
std::vector<std::string> Ids(const ModelArray& models) {
    std::vector<std::string> ids;
    for (const auto& model : models) ids.push_back(model->Id.value_or("<null>"));
    return ids;
}

// The codes in the order of the lists in Props.
const std::vector<std::string> allCodes = {"00", "01", "02", "03", "04", "05", "06", "10", "11", "12",
                                           "20", "21", "22", "23", "24", "25", "26", "30", "31", "32",
                                           "33", "34", "35", "40", "41", "42", "43", "44", "45"};

class StreategyTest : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        // The tests edit the manager's lists in place through this pointer, after start-up has
        // finished.
        data = &StartDataManager();
    }
    DataManager* data = nullptr;
};

TEST_F(StreategyTest, EveryCodeReadsItsOwnList) {
    std::size_t index = 0;
    // The visitor gives each list one entry named after the next code, so the order of the visit
    // must match allCodes: the first list gets "000001", the eleventh "200001". With more lists
    // than codes, at() throws instead of reading past the end.
    Props::Visit(data->DataProps, [&](const char*, auto& list) {
        using Model = typename std::decay_t<decltype(*list)>::value_type::element_type;
        list = std::vector{Entry<Model>(allCodes.at(index++) + "0001")};
    });
    for (const auto& code : allCodes) {
        const auto all = Streategy::SelectAllPropArray(code);
        ASSERT_TRUE(all) << code;
        EXPECT_EQ(Ids(*all), std::vector<std::string>{code + "0001"}) << code;
    }
}

TEST_F(StreategyTest, OffersFreeCoinAndOldFreeEntriesInListOrder) {
    // Types: Free, Coin, Gacha, 5, Video, Sign, Activity, and an unnamed 7.
    const std::vector<int> types = {0, 1, 2, 5, 4, 3, 6, 7};
    const auto fill = [&](auto& list, const std::string& code) {
        using Model = typename std::decay_t<decltype(*list)>::value_type::element_type;
        list.emplace();
        // The last digit of an id is the position in types, not the type itself: code + "0003" has
        // type 5, while the Sign entry is code + "0005".
        for (std::size_t i = 0; i < types.size(); ++i) list->push_back(Entry<Model>(code + "000" + std::to_string(i), types[i]));
    };
    fill(data->DataProps.UpperList, "20");
    fill(data->DataProps.HeadList, "31");
    fill(data->DataProps.GoodsList, "41");
    for (const std::string code : {"20", "31", "41"}) {
        const auto offered = Streategy::SelectPropArray(code);
        ASSERT_TRUE(offered) << code;
        // Positions 0, 1 and 3 carry types 0, 1 and 5. The unnamed 7 is left out like the other
        // types, so an unknown value does not make an entry available.
        EXPECT_EQ(Ids(*offered), (std::vector<std::string>{code + "0000", code + "0001", code + "0003"})) << code;
        // The unfiltered selection keeps all eight entries, whatever their type.
        EXPECT_EQ(Streategy::SelectAllPropArray(code)->size(), types.size()) << code;
    }
}

TEST_F(StreategyTest, OnlyExactCodesAnswer) {
    data->DataProps.UpperList = std::vector{Entry<UpperModel>("200001")};
    // Near misses of real codes: too short, too long, padded with a space, or with the letter O in
    // place of a zero. They give no list at all, which differs from the empty list that a known
    // code gives when its list is null.
    for (const std::string code : {"46", "2", "200", "", "0", "20 ", " 20", "2O", "O0", "50", "-1", "020"}) {
        EXPECT_FALSE(Streategy::SelectPropArray(code)) << '"' << code << '"';
        EXPECT_FALSE(Streategy::SelectAllPropArray(code)) << '"' << code << '"';
        EXPECT_EQ(Streategy::SelectProp(code, "200001"), nullptr) << '"' << code << '"';
    }
}

TEST_F(StreategyTest, SelectPropFindsTheCatalogueEntryItself) {
    data->DataProps.UpperList = std::vector{Entry<UpperModel>("200001"), Entry<UpperModel>("200002")};
    // Comparing shared pointers checks identity: the result is the catalogue's own object, not a
    // copy with the same id.
    EXPECT_EQ(Streategy::SelectProp("20", "200002"), data->DataProps.UpperList->at(1));
    EXPECT_EQ(Streategy::SelectProp("20", "200003"), nullptr);
    // "20000" is the start of both ids, so this fails if a prefix counts as a match. The next
    // check shows that only the list of the given code is searched.
    EXPECT_EQ(Streategy::SelectProp("20", "20000"), nullptr);
    EXPECT_EQ(Streategy::SelectProp("21", "200001"), nullptr);
}

TEST_F(StreategyTest, UnitCategoriesShareTheListsOfTheCatalogue) {
    EXPECT_EQ(data->Category_ListDic.size(), 13u);
    for (const auto& [code, list] : data->Category_ListDic) {
        EXPECT_EQ(std::find(allCodes.begin(), allCodes.end(), code) != allCodes.end(), true) << code;
        EXPECT_NE(list, nullptr) << code;
    }
    // The dictionary holds addresses of the lists in DataProps, so later changes to those members
    // are seen without filling it again.
    EXPECT_EQ(data->Category_ListDic.at("01"), &data->DataProps.BrowList);

    EnsureList(data->DataProps.BrowList).push_back(Entry("010009", 0, "late brow"));
    const auto found = Streategy::SelectProp("01", "010009");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "late brow");

    // This replaces the whole vector, not just one entry. The member keeps its address, so the
    // category still reads the new content; type 1 is one of the offered types.
    data->DataProps.TailList = std::vector{Entry("350001", 1)};
    EXPECT_EQ(Ids(*Streategy::SelectPropArray("35")), std::vector<std::string>{"350001"});
}

TEST_F(StreategyTest, NullListsReadEmptyAndNullEntriesAreSkipped) {
    data->DataProps.BrowList.reset();
    data->DataProps.SkinList.reset();
    // A known code with a null list still returns an array, so its size can be read without a
    // check.
    EXPECT_EQ(Streategy::SelectAllPropArray("01")->size(), 0u);
    EXPECT_EQ(Streategy::SelectPropArray("00")->size(), 0u);

    // The nulls are dropped from the results but stay in the catalogue, so the entry is still at
    // index 1 there.
    data->DataProps.UpperList = std::vector<std::shared_ptr<UpperModel>>{nullptr, Entry<UpperModel>("200001"), nullptr};
    EXPECT_EQ(Ids(*Streategy::SelectPropArray("20")), std::vector<std::string>{"200001"});
    EXPECT_EQ(Ids(*Streategy::SelectAllPropArray("20")), std::vector<std::string>{"200001"});
    EXPECT_EQ(Streategy::SelectProp("20", "200001"), data->DataProps.UpperList->at(1));
}

TEST_F(StreategyTest, LumpsMatchThePropIdAnywhereInTheirId) {
    data->DataLumps.LumpList.emplace();
    // The id may stand at the start, after other text or before more digits. "12000" is one digit
    // short, and "220001b" differs in its first digit, so neither contains "120001".
    for (const char* id : {"120001a", "220001b", "x120001", "12000", "1200012"}) {
        LumpRes lump;
        lump.Id = id;
        data->DataLumps.LumpList->push_back(lump);
    }
    data->DataLumps.LumpList->push_back(LumpRes{});  // an entry without id matches nothing
    std::vector<std::string> ids;
    for (const auto& lump : Streategy::SelectLumps("120001")) ids.push_back(*lump.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"120001a", "x120001", "1200012"}));
    EXPECT_TRUE(Streategy::SelectLumps("990001").empty());
}

}  // namespace
