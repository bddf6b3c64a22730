/*
 * Checks what a body's record of chosen props holds after an entry is made, looked up or deleted.
 * The table rows share one parameterized test, which seeds the record, makes a single entry and
 * compares the whole map, so a garment wrongly kept and one wrongly dropped both fail. A plain
 * fixture covers lookup and deletion. The last test reads the record that a newly instantiated
 * body has after one frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "character/Recorder.h"
#include "platform/core/Prefab.h"
#include "support/WorldTest.h"

namespace {
using Selection = std::map<std::string, int>;

struct RecordCase {
    // Doubles as the test's name, so it must still differ from the other rows once spaces have
    // become underscores.
    const char* what;
    Selection before;
    std::string code;
    int position;
    Selection after;
};

class RecorderTest : public WorldTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecorderTest, RecordSelectedDropsTheGarmentsANewEntryExcludes) {
    const RecordCase& c = GetParam();
    auto* recorder = GameObject::Create("Body")->AddComponent<Recorder>();
    // Seeded directly, because RecordSelected would never leave some of these starting sets: 20
    // beside 23, for one, since each drops the other.
    recorder->SelectedProps = c.before;
    recorder->RecordSelected(c.code, c.position);
    EXPECT_EQ(recorder->SelectedProps, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Garments, RecorderTest,
    ::testing::Values(
        RecordCase{"dress over upper and lower", {{"20", 1}, {"21", 2}, {"01", 0}}, "23", 4, {{"23", 4}, {"01", 0}}},
        RecordCase{"dress over pants", {{"22", 3}}, "23", 0, {{"23", 0}}},
        RecordCase{"upper over a dress", {{"23", 4}, {"21", 1}}, "20", 2, {{"20", 2}, {"21", 1}}},
        RecordCase{"lower over pants and dress", {{"22", 1}, {"23", 2}, {"20", 0}}, "21", 5, {{"21", 5}, {"20", 0}}},
        RecordCase{"pants over a lower", {{"21", 1}, {"20", 0}}, "22", 3, {{"22", 3}, {"20", 0}}},
        // A code already recorded only moves, even when it would exclude others.
        RecordCase{"lower again only moves", {{"21", 1}, {"22", 2}}, "21", 6, {{"21", 6}, {"22", 2}}},
        RecordCase{"other categories exclude nothing", {{"20", 1}, {"23", 2}}, "30", 0, {{"20", 1}, {"23", 2}, {"30", 0}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "dress over pants"
        // becomes "dress_over_pants".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class RecorderQueryTest : public WorldTest {};

TEST_F(RecorderQueryTest, TryGetRecordAndDeleteSelected) {
    auto* recorder = GameObject::Create("Body")->AddComponent<Recorder>();
    // Starts at neither -1 nor 3, so the -1 below must have been written by the failed lookup.
    int position = 7;
    EXPECT_FALSE(recorder->TryGetRecord("24", position));
    EXPECT_EQ(position, -1);
    recorder->RecordSelected("24", 3);
    EXPECT_TRUE(recorder->TryGetRecord("24", position));
    EXPECT_EQ(position, 3);
    recorder->DeleteSelected("24");
    recorder->DeleteSelected("24");  // absent: nothing happens
    EXPECT_FALSE(recorder->TryGetRecord("24", position));
}

class NewBodyRecorderTest : public CharacterFixture {};

TEST_F(NewBodyRecorderTest, StartsWithBrowsEyesMouthAndBangsSelectedAndTheFirstSkin) {
    GameObject* added = Prefab::Instantiate(BodyTemplatePath, Controller().gameObject());
    Controller().Body = added;
    Frames(1);
    const auto& recorder = *added->GetComponent<Recorder>();
    EXPECT_EQ(recorder.SelectedProps, (Selection{{"01", 0}, {"02", 0}, {"03", 0}, {"10", 0}}));
    EXPECT_EQ(recorder.CurrentLump.Id, "Skin/a");
    // The initial outfit's eye, as a copy of its own: dyeing it must not change the initial outfit.
    ASSERT_NE(recorder.LastEye, nullptr);
    EXPECT_NE(recorder.LastEye, Data().InitialTemplate.Eye);
    EXPECT_EQ(recorder.LastEye->ToJson(), Data().InitialTemplate.Eye->ToJson());
}
}
