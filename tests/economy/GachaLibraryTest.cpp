// The prize pool: who can be drawn, how often, and the collection counter.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "data/PlayerSave.h"

#include "GachaFixture.h"
#include "economy/gacha/GachaLibrary.h"

namespace {

using GachaLibraryTest = GachaFixture;

// Tallies the ids of the given number of draws. A prize without an id is counted under "<null>",
// so it shows up as an unexpected entry instead of being lost.
std::map<std::string, int> Draw(const GachaLibrary& library, int draws) {
    std::map<std::string, int> counts;
    for (int i = 0; i < draws; ++i) {
        const PropRecord prize = library.GetRandomly();
        EXPECT_EQ(prize.Count, 1);
        ++counts[prize.Id.value_or("<null>")];
    }
    return counts;
}

TEST_F(GachaLibraryTest, PoolIsTheGachaPropsOfTheOrdinaryListInOrder) {
    SetCatalogue({Prop("100001"), Prop("100002", EUnlockType::Coin), Prop("100003", EUnlockType::Sign), Prop("100004"),
                  Prop("100005", EUnlockType::Video)},
                 {});
    // Eye props live in a list of their own. This one has the Gacha unlock type and must still
    // stay out of the pool.
    data->DataJsonPropDat.EyeDataList->push_back({});
    data->DataJsonPropDat.EyeDataList->back().Id = "010009";
    data->DataJsonPropDat.EyeDataList->back().UnlockType = EUnlockType::Gacha;
    const GachaLibrary library;
    ASSERT_EQ(library.PropDataArray.size(), 2u);
    EXPECT_EQ(library.PropDataArray[0].Id, "100001");
    EXPECT_EQ(library.PropDataArray[1].Id, "100004");
    // The total is not the size of the pool: two props in the catalogue still give 292.
    EXPECT_EQ(library.PropsTotal, 292);

    // Fixed at creation: a later change of the catalogue does not reach it.
    data->DataJsonPropDat.PropDataList->push_back(Prop("100006"));
    EXPECT_EQ(library.PropDataArray.size(), 2u);
}

TEST_F(GachaLibraryTest, OnePropWithoutVariantsIsAlwaysDrawnWhole) {
    // A variant's id begins with its prop's id. 11000101 does not begin with 100001, so the prop
    // counts as having no variants and its bare id is drawn.
    SetCatalogue({Prop("100001")}, {Lump("11000101")});
    const GachaLibrary library;
    for (int i = 0; i < 50; ++i) {
        const PropRecord prize = library.GetRandomly();
        EXPECT_EQ(prize.Id, "100001");
        EXPECT_EQ(prize.UnlockType, EUnlockType::Gacha);
        EXPECT_EQ(prize.Count, 1);
    }
}

// Every prop an equal share; a prop's variants split its share; its bare id never comes.
TEST_F(GachaLibraryTest, DrawIsUniformOverPropsThenOverVariants) {
    // 100002 has three variants and 100004 has two, while 12000101 belongs to no listed prop and
    // must not appear.
    SetCatalogue({Prop("100001"), Prop("100002"), Prop("100003"), Prop("100004")},
                 {Lump("10000201"), Lump("10000202"), Lump("10000203"), Lump("10000401"), Lump("10000402"), Lump("12000101")});
    const GachaLibrary library;
    constexpr int Draws = 120000;
    const auto counts = Draw(library, Draws);

    // Each of the four props gets 30000 of the 120000 draws, so a variant of 100002 expects 10000
    // and one of 100004 expects 15000. A flat choice among the seven possible prizes would give
    // about 17143 each, far outside the margins below.
    const double propShare = Draws / 4.0;
    // Five standard deviations of a binomial count: a fair draw fails this about once in 10^6 runs.
    auto near = [](int count, double expected, double p) {
        // For a whole prop p is 1/4, so sigma is sqrt(120000 * 0.25 * 0.75) = 150 and a count may
        // be less than 750 away from 30000.
        const double sigma = std::sqrt(Draws * p * (1 - p));
        return std::abs(count - expected) < 5 * sigma;
    };
    const std::map<std::string, double> expected = {
        {"100001", propShare},       {"100003", propShare},       {"10000201", propShare / 3}, {"10000202", propShare / 3},
        {"10000203", propShare / 3}, {"10000401", propShare / 2}, {"10000402", propShare / 2}};
    // Equal sizes rule out ids outside the table, which the loop below would not notice.
    EXPECT_EQ(counts.size(), expected.size());
    for (const auto& [id, share] : expected) {
        // An id that was not drawn counts as 0 and fails the margin, where at() alone would throw.
        const int count = counts.count(id) ? counts.at(id) : 0;
        EXPECT_TRUE(near(count, share, share / Draws)) << id << " drawn " << count << " times, expected about " << share;
    }
    EXPECT_EQ(counts.count("100002"), 0u) << "a prop with variants never yields its bare id";
    EXPECT_EQ(counts.count("100004"), 0u);
    EXPECT_EQ(counts.count("12000101"), 0u);
}

TEST_F(GachaLibraryTest, VariantKeepsItsOwnUnlockType) {
    // The prop has a single variant, so one draw is enough to know the result. The prize carries
    // the variant's Video type, not the Gacha type that put its prop in the pool.
    SetCatalogue({Prop("100001")}, {Lump("10000101", EUnlockType::Video)});
    const PropRecord prize = GachaLibrary().GetRandomly();
    EXPECT_EQ(prize.Id, "10000101");
    EXPECT_EQ(prize.UnlockType, EUnlockType::Video);
}

TEST_F(GachaLibraryTest, EmptyPoolRefusesToDraw) {
    // The catalogue is not empty, but its one prop is bought with coins, so the pool is.
    SetCatalogue({Prop("100001", EUnlockType::Coin)}, {});
    const GachaLibrary library;
    EXPECT_TRUE(library.IsEmpty());
    EXPECT_THROW(library.GetRandomly(), std::logic_error);
}

struct CounterCase {
    const char* name;
    std::vector<PropRecord> props;
    std::vector<PropRecord> lumps;
    const char* shown;
};

TEST_F(GachaLibraryTest, CounterCountsEachWholePropAndEachVariantOnce) {
    // A prop with a counted variant is not counted again itself. In the second case 100001 is left
    // out in favour of its two variants and 100002 adds one, giving 3. In the third the Video
    // variant is ignored, so 100004 counts as a whole prop.
    const CounterCase cases[] = {
        {"nothing won", {}, {}, "0/292"},
        {"two variants of one prop and one whole prop",
         {{"100001", EUnlockType::Gacha}, {"100002", EUnlockType::Gacha}},
         {{"10000101", EUnlockType::Gacha}, {"10000102", EUnlockType::Gacha}},
         "3/292"},
        {"sign-in props and a video-type variant do not count",
         {{"100003", EUnlockType::Sign}, {"100004", EUnlockType::Gacha}},
         {{"10000401", EUnlockType::Video}},
         "1/292"},
        {"variants of two props",
         {{"100001", EUnlockType::Gacha}, {"100005", EUnlockType::Gacha}},
         {{"10000101", EUnlockType::Gacha}, {"10000501", EUnlockType::Gacha}, {"10000502", EUnlockType::Gacha}},
         "3/292"},
    };
    // One library serves all the cases: unlike the pool, the owned lists are read anew at each
    // count.
    const GachaLibrary library;
    for (const auto& c : cases) {
        data->DataUser.OwnedPropList = c.props;
        data->DataUser.OwnedLumpList = c.lumps;
        EXPECT_EQ(library.CalculateRepateRate(), c.shown) << c.name;
    }
}

// Winning through the ledger keeps the counter right: a variant also records its prop.
TEST_F(GachaLibraryTest, CounterFollowsPrizesGrantedByTheLedger) {
    data->DataUser.OwnedPropList = std::vector<PropRecord>{};
    data->DataUser.OwnedLumpList = std::vector<PropRecord>{};
    const GachaLibrary library;
    PlayerSave save("drawprop");
    // The repeated ids raise the count of a record without adding to the collection. Two variants
    // and the whole prop 100002 make 3; the record of 100001 that comes with its variants adds
    // nothing.
    for (const char* id : {"10000101", "10000102", "10000101", "100002", "100002"})
        data->AddUserProp({id, EUnlockType::Gacha}, save);
    save.Save();
    EXPECT_EQ(library.CalculateRepateRate(), "3/292");
}
}
