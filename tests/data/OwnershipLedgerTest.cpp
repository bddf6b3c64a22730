// Granting props and colour variants, the unlock list on disk, owned props per menu, and
// the availability rule the menus, the colour box and the models share.
#include <gtest/gtest.h>

#include "DataDirFixture.h"
#include "data/Availability.h"
#include "data/DataHandler.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/PlayerPrefs.h"

namespace {

using Owned = std::vector<std::pair<std::string, int>>;  // id, count

// Flattens a list to id and count pairs in list order, so a whole list can be compared with ==. A
// record without an id shows up as "<null>" instead of breaking the comparison.
Owned CountsOf(const NullableList<PropRecord>& records) {
    Owned counts;
    for (const auto& record : ItemsOf(records)) counts.emplace_back(record.Id.value_or("<null>"), record.Count);
    return counts;
}

class OwnershipLedgerTest : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        data = &StartDataManager();
        // Clears "late_" keys left by an earlier test, which could otherwise satisfy or spoil the
        // checks on them.
        PlayerPrefs::DeleteAll();
    }
    // A grant in a save of its own.
    bool Grant(const PropRecord& prize) {
        PlayerSave save("grant");
        // True only when the prop itself was not owned before. A new variant of an owned prop
        // gives false, as the "120001zz" step shows.
        const bool isNew = data->AddUserProp(prize, save);
        save.Save();
        return isNew;
    }
    DataManager* data = nullptr;
};

// The steps build on one another: props and lumps hold the full lists expected after the step, not
// the change it made.
struct GrantStep {
    const char* id;
    EUnlockType type;
    bool becameOwned;
    const char* marked;  // the "late_" key set by this step, or null
    Owned props;
    Owned lumps;
};

TEST_F(OwnershipLedgerTest, AddUserPropCountsRepeatsAndMarksNewProps) {
    // The first six characters name the prop and the whole id names the variant. "120001xy" gives
    // prop 120001 and lump 120001xy a count of 1 each; "120001zz" later raises the prop to 3 but
    // starts a lump entry of its own. "130001" has nothing after the sixth character, so the lumps
    // stay as they were, and the shorter "12000" is taken whole as a prop id.
    const GrantStep steps[] = {
        {"120001xy", EUnlockType::Gacha, true, "late_120001", {{"120001", 1}}, {{"120001xy", 1}}},
        {"120001xy", EUnlockType::Gacha, false, nullptr, {{"120001", 2}}, {{"120001xy", 2}}},
        {"120001zz", EUnlockType::Gacha, false, nullptr, {{"120001", 3}}, {{"120001xy", 2}, {"120001zz", 1}}},
        {"130001", EUnlockType::Sign, true, "late_130001", {{"120001", 3}, {"130001", 1}}, {{"120001xy", 2}, {"120001zz", 1}}},
        {"130001", EUnlockType::Gacha, false, nullptr, {{"120001", 3}, {"130001", 2}}, {{"120001xy", 2}, {"120001zz", 1}}},
        {"12000",
         EUnlockType::Gacha,
         true,
         "late_12000",
         {{"120001", 3}, {"130001", 2}, {"12000", 1}},
         {{"120001xy", 2}, {"120001zz", 1}}},
    };
    for (const auto& step : steps) {
        // Wiped before each step, so a key found afterwards was set by this grant and not by an
        // earlier one.
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(Grant(PropRecord(step.id, step.type)), step.becameOwned) << step.id;
        EXPECT_EQ(CountsOf(data->DataUser.OwnedPropList), step.props) << step.id;
        EXPECT_EQ(CountsOf(data->DataUser.OwnedLumpList), step.lumps) << step.id;
        if (step.marked) {
            EXPECT_EQ(PlayerPrefs::GetInt(step.marked), 1) << step.id;
        } else {
            // The id is cut to its prop part because the marks use that form: for "120001zz" the
            // key looked for is "late_120001".
            EXPECT_FALSE(PlayerPrefs::HasKey(std::string("late_") + std::string(step.id).substr(0, 6))) << step.id;
        }
    }
    // A prop first seen through a variant is recorded as won; a later grant never changes that.
    EXPECT_EQ(data->DataUser.OwnedPropList->at(0).UnlockType, EUnlockType::Gacha);
    // Entry 1 is 130001, granted by Sign first and by Gacha afterwards; the first type stands.
    EXPECT_EQ(data->DataUser.OwnedPropList->at(1).UnlockType, EUnlockType::Sign);
}

// Either list can be null, and a grant must then create it. The id 2000011 splits into prop 200001
// and variant 2000011, so one grant has to start both lists.
TEST_F(OwnershipLedgerTest, AddUserPropStartsListsReadAsNull) {
    data->DataUser.OwnedPropList.reset();
    data->DataUser.OwnedLumpList.reset();
    EXPECT_TRUE(Grant(PropRecord("2000011", EUnlockType::Gacha)));
    EXPECT_EQ(CountsOf(data->DataUser.OwnedPropList), (Owned{{"200001", 1}}));
    EXPECT_EQ(CountsOf(data->DataUser.OwnedLumpList), (Owned{{"2000011", 1}}));
}

TEST_F(OwnershipLedgerTest, UnlockItemWritesTheListThenRunsTheAction) {
    bool ran = false;
    EXPECT_TRUE(data->UnlockItem("200001", [&] {
        ran = true;
        // The action reads the file back from disk, which makes the order of the two steps
        // visible: one entry here means the list was written before the action ran.
        EXPECT_EQ(ItemsOf(JsonRecord::Parse<Unlocked>(Read(data->UnlockedPath)).UnlockedVideoItemList).size(), 1u)
            << "the lock goes only once the unlock is saved";
    }));
    // The action may be left out. Unlocking an id again is not refused either: it appends a second
    // equal entry, so readers of the list must cope with duplicates.
    EXPECT_TRUE(data->UnlockItem("200001"));
    EXPECT_TRUE(ran);
    const auto saved = JsonRecord::Parse<Unlocked>(Read(data->UnlockedPath));
    EXPECT_EQ(ItemsOf(saved.UnlockedVideoItemList), (std::vector<std::string>{"200001", "200001"}));
}

TEST_F(OwnershipLedgerTest, UnlockItemThatCannotBeSavedChangesNothing) {
    std::filesystem::remove(data->UnlockedPath);
    std::filesystem::create_directories(data->UnlockedPath);  // a folder where the file should be
    bool ran = false;
    // A failed write is reported by the return value, not by an exception, and memory must stay in
    // step with the disk: neither the action nor the list in memory may act as if the unlock had
    // happened.
    EXPECT_FALSE(data->UnlockItem("200001", [&] { ran = true; }));
    EXPECT_FALSE(ran) << "the lock stays";
    EXPECT_TRUE(ItemsOf(data->DataUnlocked.UnlockedVideoItemList).empty()) << "not unlocked in memory either";
    ExpectErrorLogged("not unlocked: nothing saved (unlockvideo)");
}

PropData Summary(std::string id, std::string category) {
    PropData entry;
    entry.Id = std::move(id);
    entry.Category = std::move(category);
    entry.UnlockType = EUnlockType::Gacha;
    return entry;
}

TEST_F(OwnershipLedgerTest, HandleUserDataListsOwnedPropsOfTheSlotLastEntryFirst) {
    data->DataJsonPropDat.PropDataList = std::vector{Summary("200002", "Clothes/Upper"), Summary("300001", "Ornaments/Head"),
                                                     Summary("200003", "Clothes/Upper"), Summary("200004", "Clothes/Upper")};
    // 300001 is owned but belongs to another slot, and 200004 is in the slot but not owned, so
    // neither may appear. The remaining two come out against the catalogue order, where 200002
    // stands before 200003.
    data->DataUser.OwnedPropList = std::vector{PropRecord("200003", EUnlockType::Gacha), PropRecord("300001", EUnlockType::Sign),
                                               PropRecord("200002", EUnlockType::Gacha)};
    std::vector<std::string> ids;
    for (const auto& entry : DataHandler::HandleUserData("Clothes/Upper")) ids.push_back(*entry.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"200003", "200002"}));
    // The category is matched with its case: the lower-case spelling finds nothing.
    EXPECT_TRUE(DataHandler::HandleUserData("clothes/upper").empty());

    // An owned list that is null, and after that a World emptied of its objects, both give an
    // empty result.
    data->DataUser.OwnedPropList.reset();
    EXPECT_TRUE(DataHandler::HandleUserData("Clothes/Upper").empty());
    World::Instance().Clear();
    EXPECT_TRUE(DataHandler::HandleUserData("Clothes/Upper").empty());
}

// One row of the tables below. The type is a plain number that the tests cast to EUnlockType, so a
// row can also hold 7, for which both tables expect neither listed nor locked.
struct AvailabilityCase {
    int type;
    const char* id;
    const char* name;
    bool listed;
    bool locked;
};

TEST_F(OwnershipLedgerTest, PropsInAMenu) {
    data->DataUnlocked.UnlockedVideoItemList = std::vector<std::string>{"200001", "star coat"};
    data->DataUser.OwnedPropList = std::vector{PropRecord("200007", EUnlockType::Gacha)};
    // Type 1 is listed in each row and locked unless the id or the name is in the unlock list:
    // 200001 matches by id, "star coat" by name, and 200003 by neither. Type 2 is listed only when
    // owned, so 200007 shows and 200008 does not. An unlocked name does not help type 4: 200008
    // "star coat" stays out.
    const AvailabilityCase cases[] = {
        {0, "200009", "plain", true, false},      {5, "200009", "plain", true, false}, {1, "200001", "tee", true, false},
        {1, "200002", "star coat", true, false},  {1, "200003", "skirt", true, true},  {1, "200004", nullptr, true, true},
        {2, "200007", "won", true, false},        {2, "200008", "won", false, false},  {3, "200007", "granted", true, false},
        {4, "200008", "star coat", false, false}, {6, "200007", "event", true, false}, {7, "200007", "unknown", false, false},
    };
    for (const auto& c : cases) {
        BaseModel prop;
        prop.UnlockType = static_cast<EUnlockType>(c.type);
        prop.Id = c.id;
        // The row with a null name leaves the prop's name unset, so the rule must work from the id
        // alone.
        if (c.name) prop.Name = c.name;
        const auto state = Availability::OfProp(prop);
        EXPECT_EQ(state.Listed, c.listed) << c.type << " " << c.id;
        EXPECT_EQ(state.Locked, c.locked) << c.type << " " << c.id;
    }
}

TEST_F(OwnershipLedgerTest, ColoursInTheColourBox) {
    // Colours follow other rules than props for the same type. Type 1 is open without any entry,
    // while type 4 is the one that can be locked: 2000011 is open by id, "sky" by name, and "a"
    // stays listed but locked. Type 2 looks in the lump list only, so 2000031, present just among
    // the owned props, is not listed.
    data->DataUnlocked.UnlockedVideoItemList = std::vector<std::string>{"2000011", "sky"};
    data->DataUser.OwnedLumpList = std::vector{PropRecord("2000021", EUnlockType::Gacha)};
    data->DataUser.OwnedPropList = std::vector{PropRecord("2000031", EUnlockType::Gacha)};
    const AvailabilityCase cases[] = {
        {0, "2000099", "a", true, false},  {5, "2000099", "a", true, false},  {1, "2000099", "a", true, false},
        {3, "2000099", "a", true, false},  {6, "2000099", "a", true, false},  {2, "2000021", "a", true, false},
        {2, "2000031", "a", false, false}, {4, "2000011", "a", true, false},  {4, "2000099", "sky", true, false},
        {4, "2000099", "a", true, true},   {7, "2000021", "a", false, false},
    };
    for (const auto& c : cases) {
        LumpRes colour;
        colour.UnlockType = static_cast<EUnlockType>(c.type);
        colour.Id = c.id;
        colour.Name = c.name;
        const auto state = Availability::OfColour(colour);
        EXPECT_EQ(state.Listed, c.listed) << c.type << " " << c.id;
        EXPECT_EQ(state.Locked, c.locked) << c.type << " " << c.id;
    }
}

TEST_F(OwnershipLedgerTest, CatalogueCoinPropUnlockedByItsName) {
    const auto& tee = *data->DataProps.UpperList->at(0);
    // The test rests on the first upper being a Coin prop, which starts out locked. If the
    // catalogue changes, it stops here instead of failing on a misleading check.
    ASSERT_EQ(tee.UnlockType, EUnlockType::Coin);
    EXPECT_TRUE(Availability::OfProp(tee).Locked);
    data->UnlockItem(*tee.Name);
    // The same catalogue object is asked again; only the unlock list has changed, so the lock has
    // to be worked out at each call.
    EXPECT_FALSE(Availability::OfProp(tee).Locked);
}

}  // namespace
