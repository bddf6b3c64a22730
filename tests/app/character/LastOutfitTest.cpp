// The outfit saved when focus was lost, through the real "/LateTemplate.json" and a restart:
// never wiped before the body is dressed, worn piece by piece when part of it cannot be shown,
// and its background is the one added bodies take.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "CharacterFixture.h"
#include "character/BodyLayout.h"
#include "character/models/PropAssets.h"
#include "data/Streategy.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/io/JsonRecord.h"
#include "support/ErrorClaims.h"

namespace {
using nlohmann::json;

// Drives a save and restart through the real file: dress, lose focus, edit the saved JSON,
// restart, then compare what the slots show with what the outfit holds. The helpers are static
// where the lambdas in the damage table need them, since those lambdas have no fixture object to
// call on.
class LastOutfitTest : public CharacterFixture {
public:
    // For the checks in the table of damages.
    using CharacterFixture::Data;
    using CharacterFixture::Renderer;
    using CharacterFixture::Shown;

protected:
    // Gives the file byte for byte, so a test can tell an untouched file from one saved again. A
    // file that cannot be opened gives an empty string, which File() then turns into a parse
    // exception.
    static std::string FileText() {
        std::stringstream text;
        text << std::ifstream(Data().LateTemplatePath).rdbuf();
        return text.str();
    }
    static json File() { return json::parse(FileText()); }
    // The stream is a temporary, so it is flushed and closed when the statement ends; a restart
    // straight afterwards reads the complete text. Opening it also truncates the previous outfit.
    static void Rewrite(const json& outfit) { std::ofstream(Data().LateTemplatePath) << outfit.dump(2); }

    // The player's outfit, saved by a focus loss.
    void DressAndLoseFocus() {
        // The skin, eyes and bangs differ from the initial ones (skin_e, not skin_a; cat, not
        // round; bangs_side, not bangs_straight), so a check can tell a fallback from the saved
        // piece still being worn.
        const Props& props = Data().DataProps;
        for (const auto& model : std::initializer_list<std::shared_ptr<UnitModel>>{
                 Find(props.SkinList, "skin_e"), Find(props.EyeList, "cat"), Find(props.BangsList, "bangs_side"),
                 Find(props.BackList, "back_bob"), Find(props.GlassesList, "round_ink"), Find(props.UpperList, "tee_pink"),
                 Find(props.OuterList, "coat_navy")})
            Select(*model);
        Controller().OnApplicationFocus(false);
    }

    // Outfits hold shared pointers, which compare by address, so two equal outfits are compared as
    // serialised text. Passing both sides through here also removes differences of indentation.
    static std::string Json(const Template& outfit) { return JsonRecord::Write(outfit).dump(); }

public:
    // Null means that no unit has the glasses category, which is how the checks see that a damaged
    // pair was dropped from the outfit and not merely hidden.
    static const std::shared_ptr<UnitModel>* Glasses(const Template& outfit) {
        for (const auto& unit : ItemsOf(outfit.UnitList))
            if (unit->Category == "Faces/Glasses") return &unit;
        return nullptr;
    }
};

// There is a gap between building the scene and the first frame in which the body does not wear
// the saved outfit yet. A save in that gap would overwrite the player's clothes with an undressed
// body, so the file must stay identical.
TEST_F(LastOutfitTest, FocusLostBeforeTheFirstFrameKeepsTheSavedOutfit) {
    DressAndLoseFocus();
    const std::string saved = FileText();
    // The restart is done by hand because RestartGame() returns with the body already dressed,
    // which would skip the moment under test.
    World::Instance().Clear();
    GameObject::Create("JcManager")->AddComponent<JcManager>();
    BuildMainScene();
    Debug::TakeCaptured();

    World::Instance().BroadcastFocus(false);
    EXPECT_EQ(FileText(), saved);
    Frames(1);
    EXPECT_EQ(Shown("Clothes/Upper"), "tee_pink");
    // Once a frame has dressed the body, losing focus may write again. The contents are compared
    // as outfits here, not as bytes, because only the meaning has to survive the round trip.
    World::Instance().BroadcastFocus(false);
    EXPECT_EQ(Json(JsonRecord::Parse<Template>(FileText())), Json(JsonRecord::Parse<Template>(saved)));
}

// One way of spoiling the saved outfit. The damage edits the JSON before the restart and the check
// looks at the outfit worn after it. The name becomes part of the test's name, so it must be
// unique in the table and made of letters, digits and underscores.
struct PartDamage {
    const char* name;
    std::function<void(json& outfit)> damage;
    std::function<void(const Template& worn)> check;
};

// Takes its parameter through WithParamInterface because the fixture already brings in
// testing::Test; TestWithParam would bring in a second one.
class LastOutfitInPart : public LastOutfitTest, public testing::WithParamInterface<PartDamage> {};

// A damaged part may cost its own slot but nothing else: the upper, which no row damages, must
// still be worn, and the next save must describe the body as it now is.
TEST_P(LastOutfitInPart, WearsWhatCanBeShownAndSavesWhatIsWorn) {
    DressAndLoseFocus();
    json outfit = File();
    // Runs before the restart for a second reason: some damages also announce the error that
    // loading will log.
    GetParam().damage(outfit);
    Rewrite(outfit);
    // Drops earlier messages, so the word searched for below can come only from the restart.
    Debug::TakeCaptured();

    RestartGame();
    std::string log;
    for (const auto& entry : Debug::TakeCaptured()) log += entry.message + "\n";
    EXPECT_NE(log.find("skipped"), std::string::npos) << log;
    GetParam().check(Outfit());
    EXPECT_EQ(Shown("Clothes/Upper"), "tee_pink") << "the rest of the outfit is worn";
    // These three have an initial piece to fall back on and so are never left null, whereas back
    // hair and outerwear may be.
    ASSERT_TRUE(Outfit().Skin && Outfit().Eye && Outfit().Bang);

    // Saving again must write the repaired outfit; if the file kept the broken part, this
    // comparison would differ.
    Controller().OnApplicationFocus(false);
    EXPECT_EQ(Json(JsonRecord::Parse<Template>(FileText())), Json(Outfit()));
}

// The rows fall into two groups. Skin, eyes, bangs and brows give way to their initial piece,
// because a body is not left without them; back hair, outerwear and glasses are simply left off.
INSTANTIATE_TEST_SUITE_P(
    EachDamage, LastOutfitInPart,
    testing::Values(PartDamage{"EmptiedSkin", [](json& o) { o["Skin"] = json::parse(JsonRecord::Write(SkinModel()).dump()); },
                               [](const Template& worn) {
                                   EXPECT_EQ(worn.Skin->Name, "skin_a");
                                   // The outfit's record and the drawn colour are set separately,
                                   // so both are checked: a body recorded as skin_a but still
                                   // tinted as skin_e would pass the name check alone.
                                   const ColorLump initial = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/a"));
                                   EXPECT_EQ(LastOutfitTest::Renderer("Faces/Skin/Base").color,
                                             PropAssets::ToColor(initial.Basic));
                               }},
                    PartDamage{"EmptiedEyes", [](json& o) { o["Eye"] = json::parse(JsonRecord::Write(EyeModel()).dump()); },
                               [](const Template& worn) { EXPECT_EQ(worn.Eye->Name, "round"); }},
                    PartDamage{"RenamedBangsComposition",
                               [](json& o) { o["Bang"]["ResPath"] = "Compositions/Hair/Bangs/renamed"; },
                               [](const Template& worn) {
                                   EXPECT_EQ(worn.Bang->Name, "bangs_straight");
                                   // Composed hair is drawn on child layers, so the picture is
                                   // looked for on Base and not on the slot itself.
                                   EXPECT_NE(LastOutfitTest::Shown("Hair/Bangs/Base"), "");
                               }},
                    PartDamage{"RenamedBackHairColour",
                               [](json& o) {
                                   // Both fields are needed: ColorType decides whether Color is
                                   // read as a colour lump or as a replacement picture.
                                   o["Back"]["Color"] = "ColorLumps/Hair/renamed";
                                   o["Back"]["ColorType"] = "ColorLump";
                               },
                               [](const Template& worn) {
                                   EXPECT_FALSE(worn.Back);
                                   EXPECT_EQ(LastOutfitTest::Shown("Hair/Back/Base"), "");
                               }},
                    PartDamage{"RenamedOuterPose", [](json& o) { o["Outer"]["PosePath"] = "Poses/renamed"; },
                               [](const Template& worn) {
                                   // The garment's own picture is intact here; a pose that cannot
                                   // be found is enough to leave the whole garment off.
                                   EXPECT_FALSE(worn.Outer);
                                   EXPECT_EQ(LastOutfitTest::Shown("Clothes/Outer"), "");
                               }},
                    PartDamage{"RenamedGlassesPicture",
                               [](json& o) {
                                   // Units are found by category because their place in the list
                                   // depends on what was put on. The loop variable is a reference,
                                   // so the edit lands in the outfit itself.
                                   for (auto& unit : o["UnitList"])
                                       if (unit["Category"] == "Faces/Glasses") unit["ResPath"] = "Props/Faces/Glasses/renamed";
                                   ExpectErrorLogged("no sprite at \"Props/Faces/Glasses/renamed\"");
                               },
                               [](const Template& worn) {
                                   EXPECT_EQ(LastOutfitTest::Glasses(worn), nullptr);
                                   EXPECT_EQ(LastOutfitTest::Shown("Faces/Glasses"), "");
                               }},
                    PartDamage{"UnitWhoseCategoryNamesNoSlot",
                               [](json& o) {
                                   for (auto& unit : o["UnitList"])
                                       if (unit["Category"] == "Faces/Glasses") unit["Category"] = "Faces/Monocle";
                               },
                               [](const Template& worn) {
                                   // The saved list held brows, mouth and glasses; dropping the
                                   // unit without a slot leaves 3 - 1 = 2.
                                   EXPECT_EQ(ItemsOf(worn.UnitList).size(), 2u) << "brows and mouth stay";
                                   EXPECT_EQ(LastOutfitTest::Shown("Faces/Glasses"), "");
                               }},
                    PartDamage{"RenamedBrowsGiveWayToTheInitialBrows",
                               [](json& o) {
                                   for (auto& unit : o["UnitList"])
                                       if (unit["Category"] == "Faces/Brow") unit["ResPath"] = "Props/Faces/Brow/renamed";
                                   ExpectErrorLogged("no sprite at \"Props/Faces/Brow/renamed\"");
                               },
                               [](const Template& worn) {
                                   // The replacement has to be the first unit, as the brows are in
                                   // the initial outfit, and not be appended after the mouth and
                                   // glasses.
                                   EXPECT_EQ(ItemsOf(worn.UnitList).front()->ResPath,
                                             LastOutfitTest::Data().InitialTemplate.UnitList->front()->ResPath);
                                   EXPECT_EQ(LastOutfitTest::Shown("Faces/Brow"), "arch_peach");
                               }}),
    [](const auto& info) { return info.param.name; });

// A garment whose picture is gone is taken off as the menu takes it off: whatever its own
// Load cleared, the default undershirt and underpants are back where nothing covers them.
// A garment whose picture is gone is taken off as the menu takes it off: whatever its own
// Load cleared, the default undershirt and underpants are back where nothing covers them.
struct SkippedGarment {
    const char* name;
    std::vector<const char*> worn;  // prop ids, put on in this order
    const char* skipped;            // the outfit field whose picture is renamed
    // Each of these two is compared with the sprite in the slot and with the Name of the model in
    // the outfit, so a row works only for garments where both are the same.
    const char* upper;              // what the slots then show
    const char* lower;
};

class SkippedGarmentTest : public LastOutfitTest, public testing::WithParamInterface<SkippedGarment> {};

// Take PantsThatClearedTheLower: 200001 puts on the tee, then 220001 clears the lower, so the file
// has no lower at all. When the shorts' picture fails to load, leaving them off is not enough; the
// slot needs InitalLower back, while tee_pink stays.
TEST_P(SkippedGarmentTest, LeavesTheSlotsAsTakingItOffWouldAndSavesThat) {
    // The first two digits of a prop id are its category, so "220001" is looked up in category
    // "22". The order matters, since a later garment may clear an earlier one.
    for (const std::string id : GetParam().worn)
        Select(dynamic_cast<const UnitModel&>(*Streategy::SelectProp(id.substr(0, 2), id)));
    Controller().OnApplicationFocus(false);
    json outfit = File();
    // Guards the edit below: indexing a null JSON value by key would quietly create an object, and
    // the test would then damage a garment that was never saved.
    ASSERT_TRUE(outfit[GetParam().skipped].is_object());
    outfit[GetParam().skipped]["ResPath"] = "Props/Clothes/renamed";
    ExpectErrorLogged("no sprite at \"Props/Clothes/renamed\"");
    Rewrite(outfit);
    Debug::TakeCaptured();

    RestartGame();
    Debug::TakeCaptured();
    EXPECT_EQ(Shown("Clothes/Upper"), GetParam().upper);
    EXPECT_EQ(Shown("Clothes/Lower"), GetParam().lower);
    EXPECT_EQ(Shown("Clothes/Pants"), "");
    EXPECT_EQ(Shown("Clothes/Dress"), "");
    ASSERT_TRUE(Outfit().Upper && Outfit().Lower) << "the outfit holds what the slots show";
    EXPECT_EQ(Outfit().Upper->Name, GetParam().upper);
    EXPECT_EQ(Outfit().Lower->Name, GetParam().lower);
    EXPECT_FALSE(Outfit().Pants || Outfit().Dress);

    Controller().OnApplicationFocus(false);
    EXPECT_EQ(Json(JsonRecord::Parse<Template>(FileText())), Json(Outfit()));
    // The broken path is gone from the file by now, so this run loads it without a skip and must
    // arrive at the same slots.
    RestartGame();
    EXPECT_EQ(Shown("Clothes/Upper"), GetParam().upper) << "the next run wears what was saved";
    EXPECT_EQ(Shown("Clothes/Lower"), GetParam().lower);
}

// 200001 tee_pink, 210001 skirt_pink, 220001 shorts_sky, 230001 sundress_lemon.
INSTANTIATE_TEST_SUITE_P(
    EachGarment, SkippedGarmentTest,
    testing::Values(SkippedGarment{"Dress", {"230001"}, "Dress", "InitalUpper", "InitalLower"},
                    SkippedGarment{"PantsThatClearedTheLower", {"200001", "220001"}, "Pants", "tee_pink", "InitalLower"},
                    SkippedGarment{"Lower", {"200001", "210001"}, "Lower", "tee_pink", "InitalLower"},
                    SkippedGarment{"Upper", {"200001", "210001"}, "Upper", "InitalUpper", "skirt_pink"}),
    [](const auto& info) { return info.param.name; });

// A saved background has to reach the controller as well as the first body, because a body added
// later takes it from there.
TEST_F(LastOutfitTest, AfterARestartAnAddedBodyTakesTheBackgroundThatIsShown) {
    const auto plain = Find(Data().DataProps.BackgroundList, "decorate_background_5");
    // Changes only the outfit, not the stage, so the background seen after the restart must have
    // come through the file.
    plain->AddToTemplate(Outfit());
    Controller().OnApplicationFocus(false);
    RestartGame();
    ASSERT_TRUE(Controller().CurrentBackground);
    EXPECT_EQ(Controller().CurrentBackground->Name, "decorate_background_5");

    GameObject* added = Prefab::Instantiate(BodyTemplatePath, Controller().gameObject());
    Controller().Body = added;
    // The new body needs a frame to dress itself before its outfit can be read.
    Frames(1);
    const Template& outfit = added->GetComponent<BodyDecorator>()->BodyTemplate;
    ASSERT_TRUE(outfit.Background);
    EXPECT_EQ(outfit.Background->Name, "decorate_background_5");
}
}  // namespace
