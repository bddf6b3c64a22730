/*
 * Puts props on the fixture's body, takes them off again and checks that what is drawn and what
 * the outfit records stay in step. Select and Deselect act as the menu does, whereas Load and
 * Unload called on a model test the drawing alone. Garments come first, with the rules for which
 * exclude each other and when the default upper or lower returns; units, hair, backgrounds, poses,
 * eyes and decorations follow. Many checks compare shared pointers, so they tell a copy in the
 * outfit from the catalogue's own model.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "character/drag/IDecorationSpawner.h"
#include "character/models/PropAssets.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Image.h"

namespace {
class PropModelTest : public CharacterFixture {
protected:
    const Props& Catalogue() const { return Data().DataProps; }
    // Find hands out the catalogue's own model, so a test that wants to change a prop copies it
    // first.
    std::shared_ptr<UpperModel> Tee() const { return Find(Catalogue().UpperList, "tee_pink"); }
    std::shared_ptr<LowerModel> Skirt() const { return Find(Catalogue().LowerList, "skirt_pink"); }
    std::shared_ptr<PantsModel> Shorts() const { return Find(Catalogue().PantsList, "shorts_sky"); }
    std::shared_ptr<DressModel> Sundress() const { return Find(Catalogue().DressList, "sundress_lemon"); }

    // A missing model reads "(none)" and one without a name reads as empty, so a failed comparison
    // shows which it was.
    static std::string NameOf(const std::shared_ptr<UnitModel>& model) { return model ? model->Name.value_or("") : "(none)"; }
};

// The names must match the art exactly, including the spelling "Inital". Composed parts show one
// sprite per layer, built from the prop, the side for eyes, and the layer, as in round_L_Base1.
TEST_F(PropModelTest, TheFirstRunBodyWearsTheInitialOutfit) {
    EXPECT_EQ(Shown("Clothes/Upper"), "InitalUpper");
    EXPECT_EQ(Shown("Clothes/Lower"), "InitalLower");
    EXPECT_EQ(Shown("Faces/Brow"), "arch_peach");
    EXPECT_EQ(Shown("Hair/Bangs/Base"), "bangs_straight_Base");
    EXPECT_EQ(Shown("Faces/Eye/LeftEye/Base1"), "round_L_Base1");
    // The arms are drawn by the outerwear's pose, so a pose is shown even when no outerwear is
    // worn.
    EXPECT_EQ(Shown("Clothes/Outer/Pose/Base"), "Normal_Base");
}

// Taking off the dress restores both defaults, and the tee then replaces only the upper one, which
// leaves InitalLower in place.
TEST_F(PropModelTest, AnUpperOverADressBringsBackTheDefaultLower) {
    Select(*Sundress());
    EXPECT_EQ(Shown("Clothes/Upper"), "");
    EXPECT_EQ(Shown("Clothes/Lower"), "");
    Deselect(*Sundress());  // the menu deselects the dress before the upper is selected
    Select(*Tee());
    EXPECT_EQ(Shown("Clothes/Dress"), "");
    EXPECT_EQ(Shown("Clothes/Upper"), "tee_pink");
    EXPECT_EQ(Shown("Clothes/Lower"), "InitalLower");
    EXPECT_EQ(NameOf(Outfit().Lower), "InitalLower");
    EXPECT_FALSE(Outfit().Dress);
}

// Here nothing deselects the dress, so the upper itself has to remove it from both the slot and
// the outfit and fill the lower that the dress had emptied.
TEST_F(PropModelTest, AnUpperLoadedOntoADressTakesTheDressOffInTheOutfitToo) {
    Select(*Sundress());
    Select(*Tee());
    EXPECT_EQ(Shown("Clothes/Dress"), "");
    EXPECT_EQ(Shown("Clothes/Lower"), "InitalLower");
    EXPECT_FALSE(Outfit().Dress);
    ASSERT_TRUE(Outfit().Lower);
    // Compares addresses, not contents. The other way back to the default, deselecting a garment,
    // shares the initial model instead, as the pants test shows.
    EXPECT_NE(Outfit().Lower, Data().InitialTemplate.Lower) << "the outfit holds a copy of the initial lower";
}

// Pants and a lower exclude each other. Taking the pants off does not bring back the skirt they
// replaced, but the default lower.
TEST_F(PropModelTest, PantsOverALowerAndBack) {
    Select(*Skirt());
    Select(*Shorts());
    EXPECT_EQ(Shown("Clothes/Lower"), "");
    EXPECT_EQ(Shown("Clothes/Pants"), "shorts_sky");
    EXPECT_FALSE(Outfit().Lower);
    Deselect(*Shorts());
    EXPECT_EQ(Shown("Clothes/Lower"), "InitalLower");
    EXPECT_EQ(Shown("Clothes/Pants"), "");
    // Because the outfit points at the same object as the initial template, changing it through
    // the outfit would change the template too.
    EXPECT_EQ(Outfit().Lower, Data().InitialTemplate.Lower) << "the initial lower itself, shared";
    EXPECT_FALSE(Outfit().Pants);
}

// The dress had emptied the upper slot, so a skirt alone would leave the chest bare; loading the
// lower must supply the default upper as well.
TEST_F(PropModelTest, ALowerOverADressWithNoUpperShowsTheDefaultUpper) {
    Select(*Sundress());
    Select(*Skirt());
    EXPECT_EQ(Shown("Clothes/Upper"), "InitalUpper");
    EXPECT_EQ(Shown("Clothes/Dress"), "");
    EXPECT_EQ(Shown("Clothes/Lower"), "skirt_pink");
    EXPECT_FALSE(Outfit().Dress);
    EXPECT_FALSE(Outfit().Pants);
}

TEST_F(PropModelTest, ADressExcludesEveryOtherGarment) {
    Select(*Tee());
    Select(*Shorts());
    Select(*Sundress());
    for (const char* slot : {"Clothes/Upper", "Clothes/Lower", "Clothes/Pants"}) EXPECT_EQ(Shown(slot), "") << slot;
    EXPECT_EQ(Shown("Clothes/Dress"), "sundress_lemon");
    EXPECT_FALSE(Outfit().Upper);
    EXPECT_FALSE(Outfit().Lower);
    EXPECT_FALSE(Outfit().Pants);
    Deselect(*Sundress());
    // The tee and shorts worn before the dress are not remembered: both slots return to the
    // initial models.
    EXPECT_EQ(Outfit().Upper, Data().InitialTemplate.Upper);
    EXPECT_EQ(Outfit().Lower, Data().InitialTemplate.Lower);
    EXPECT_EQ(Shown("Clothes/Upper"), "InitalUpper");
    EXPECT_EQ(Shown("Clothes/Lower"), "InitalLower");
}

TEST_F(PropModelTest, ASecondPropOfACategoryReplacesTheFirstInPlace) {
    // Gives the index of the glasses in the outfit's units, or -1 when there are none, so the same
    // helper proves both the kept place and the removal.
    const auto glassesAt = [&] {
        const auto& list = *Outfit().UnitList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->Category == "Faces/Glasses") return static_cast<int>(i);
        return -1;
    };
    Select(*Find(Catalogue().GlassesList, "round_ink"));
    // Another unit is added after the glasses so that their place means something. With glasses at
    // 2 and cheeks at 3, removing and appending would move the glasses to 3; were they last, the
    // index would not change.
    Select(*Find(Catalogue().CheekList, ItemsOf(Catalogue().CheekList).front()->Name.value()));
    const int position = glassesAt();
    const std::size_t size = Outfit().UnitList->size();
    const auto second = Find(Catalogue().GlassesList, "oval_cocoa");
    Select(*second);
    EXPECT_EQ(glassesAt(), position);
    EXPECT_EQ(Outfit().UnitList->size(), size);
    EXPECT_EQ(NameOf((*Outfit().UnitList)[static_cast<std::size_t>(position)]), "oval_cocoa");
    EXPECT_NE((*Outfit().UnitList)[static_cast<std::size_t>(position)], second) << "a copy, never the catalogue's model";
    // The catalogue's model is passed, though the outfit holds a copy of it, so removal cannot
    // depend on the two being the same object.
    Deselect(*second);
    EXPECT_EQ(glassesAt(), -1);
    EXPECT_EQ(Shown("Faces/Glasses"), "");
}

// Three sources compete for the picture: a chosen colour comes first, then an owned variant, then
// the prop's own picture. Shirts stand in for earrings because only the name of the sprite
// matters.
TEST_F(PropModelTest, AGachaPropIsDrawnInItsFirstOwnedColourVariant) {
    UnitModel prize;
    prize.Id = "309901";
    prize.Category = "Ornaments/Ear";
    prize.UnlockType = EUnlockType::Gacha;
    prize.ResPath = "Props/Clothes/Upper/tee_pink";
    // A variant's id starts with its prop's id: 309901 gives 30990102 and 30990103. Neither is
    // owned yet, so the first load must ignore both.
    EnsureList(Data().DataLumps.LumpList).push_back({"30990102", {}, {}, "Props/Clothes/Upper/tee_sky", {}, 0});
    EnsureList(Data().DataLumps.LumpList).push_back({"30990103", {}, {}, "Props/Clothes/Upper/tee_mint", {}, 0});

    prize.Load(Body());
    EXPECT_EQ(Shown("Ornaments/Ear"), "tee_pink") << "no owned variant: its own picture";

    auto& owned = EnsureList(Data().DataUser.OwnedLumpList);
    // This variant belongs to another prop and is first in the list on purpose: taking the first
    // owned entry without matching the prop would be wrong. The next entry gives tee_sky.
    owned.emplace_back("01000101", EUnlockType::Gacha);
    owned.emplace_back("30990102", EUnlockType::Gacha);
    owned.emplace_back("30990103", EUnlockType::Gacha);
    prize.Load(Body());
    EXPECT_EQ(Shown("Ornaments/Ear"), "tee_sky");

    prize.Color = "Props/Clothes/Upper/tee_pink";
    prize.Load(Body());
    EXPECT_EQ(Shown("Ornaments/Ear"), "tee_pink") << "a chosen colour wins";
}

// When a path holds more than one of the words, bangs win over back and back wins over other:
// "bangs_back" is Bang and "back_other" is Back. A path with none of them gives None.
TEST_F(PropModelTest, HairKindComesFromTheIconPath) {
    const struct {
        const char* icon;
        HairModel::Kind kind;
    } cases[] = {{"Icons/Hair/Bangs/bangs_x", HairModel::Kind::Bang},
                 {"Icons/Hair/Back/back_long", HairModel::Kind::Back},
                 {"Icons/Hair/Other/other_twin", HairModel::Kind::Other},
                 {"Icons/bangs_back", HairModel::Kind::Bang},
                 {"Icons/back_other", HairModel::Kind::Back},
                 {"Icons/Hair/plait", HairModel::Kind::None}};
    for (const auto& c : cases) {
        HairModel hair;
        hair.IconPath = std::string(c.icon);
        EXPECT_EQ(hair.HairKind(), c.kind) << c.icon;
        // A fresh outfit for each case, so that hair added by an earlier one cannot satisfy the
        // checks. Hair of kind None must leave all three fields null.
        Template outfit;
        hair.AddToTemplate(outfit);
        EXPECT_EQ(outfit.Bang != nullptr, c.kind == HairModel::Kind::Bang) << c.icon;
        EXPECT_EQ(outfit.Back != nullptr, c.kind == HairModel::Kind::Back) << c.icon;
        EXPECT_EQ(outfit.Other != nullptr, c.kind == HairModel::Kind::Other) << c.icon;
    }
}

TEST_F(PropModelTest, HairTakesThePaletteColourOrTheChosenOne) {
    // A copy, since the colour is changed below and the catalogue is shared.
    auto hair = *Find(Catalogue().BackList, "back_long");
    hair.Load(Body());
    // With no colour chosen, the hair takes chestnut from its palette. The Base layer is tinted
    // with the lump's Basic colour and Subline with its Line colour.
    const ColorLump chestnut = PropAssets::LoadColorLump(std::string("ColorLumps/Hair/chestnut"));
    EXPECT_EQ(Shown("Hair/Back/Base"), "back_long_Base");
    EXPECT_EQ(Renderer("Hair/Back/Base").color, PropAssets::ToColor(chestnut.Basic));

    hair.Color = "ColorLumps/Hair/cocoa";
    hair.ColorType = "ColorLump";
    hair.Load(Body());
    EXPECT_EQ(Renderer("Hair/Back/Subline").color, PropAssets::ToColor(PropAssets::LoadColorLump(hair.Color).Line));

    hair.Color = "Props/Clothes/Upper/tee_sky";
    hair.ColorType = "Sprite";
    hair.Load(Body());
    EXPECT_EQ(Shown("Hair/Back"), "tee_sky") << "a recoloured picture goes on the slot itself";

    // The hair has been drawn both in layers and as one picture by now, so unloading has to empty
    // the slot and its layers.
    hair.Unload(Body());
    EXPECT_EQ(Shown("Hair/Back"), "");
    EXPECT_EQ(Shown("Hair/Back/Base"), "");
}

TEST_F(PropModelTest, HairWithoutAPaletteIsAnErrorNamingIt) {
    auto hair = *Find(Catalogue().BackList, "back_long");
    // The palette is found from the id, and these ids lead to none: one starts with a letter, one
    // is a single character and one has a prefix without a palette.
    for (const char* id : {"x10001", "1", "990001"}) {
        hair.Id = std::string(id);
        try {
            hair.Load(Body());
            ADD_FAILURE() << id << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(id), std::string::npos) << error.what();
        }
    }
}

// Some background paths stand for a plain colour, in which case the image has no sprite and
// carries the colour itself. Pictures are tinted white, which leaves their own colours unchanged.
TEST_F(PropModelTest, BackgroundsArePlainColoursOrFilledOrTiledPictures) {
    GameObject& stage = *Controller().BackgroundTran;
    auto& image = *stage.GetComponent<Image>();
    const struct {
        const char* path;
        bool plain;
        Color color;
        Image::Type type;
    } cases[] = {{"Props/Decorations/Background/decorate_background_5", true, {0xea, 0xc0, 0xff, 255}, Image::Type::Simple},
                 {"Props/Decorations/Background/decorate_background_38", true, {0x2d, 0x4b, 0x45, 255}, Image::Type::Simple},
                 {"Props/Decorations/Background/decorate_background_41", false, Color::White(), Image::Type::Filled},
                 {"Props/Decorations/Background/decorate_background_142", false, Color::White(), Image::Type::Filled},
                 {"Props/Decorations/Background/decorate_background_50", false, Color::White(), Image::Type::Tiled}};
    for (const auto& c : cases) {
        // The same image serves every case, so its type is reset; otherwise Filled or Tiled could
        // be left over from the case before.
        image.type = Image::Type::Simple;
        BackgroundModel background;
        background.ResPath = std::string(c.path);
        background.Load(stage);
        EXPECT_EQ(image.color, c.color) << c.path;
        EXPECT_EQ(image.sprite == nullptr, c.plain) << c.path;
        EXPECT_EQ(image.type, c.type) << c.path;
    }
}

// The second body is never made the current one, so its background can only come from the call
// that reaches all bodies.
TEST_F(PropModelTest, AddToAllTemplateGivesEveryBodyItsOwnCopy) {
    GameObject* second = Prefab::Instantiate(BodyTemplatePath, Controller().gameObject());
    Frames(1);
    const auto background = Find(Catalogue().BackgroundList, "decorate_background_5");
    background->AddToAllTemplate();
    const auto& first = Outfit().Background;
    const auto& other = second->GetComponent<BodyDecorator>()->BodyTemplate.Background;
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first->Name, "decorate_background_5");
    EXPECT_EQ(other->Name, "decorate_background_5");
    // Separate copies keep a later change to one body's background from showing up on the other or
    // in the catalogue.
    EXPECT_NE(first, other);
    EXPECT_NE(first, background);
}

// A pose decides both the arm sprites and the layer they are sorted in: the cardigan leaves the
// arms in Skin, while the cape raises them to Arm. All three parts must move together, or the
// outline would be sorted apart from its fill.
TEST_F(PropModelTest, OuterPosesAndTheirLayers) {
    const struct {
        const char* outer;
        const char* pose;
        const char* layer;
    } cases[] = {{"cardigan_cream", "Normal_Base", "Skin"}, {"cape_berry", "OuterHip_Base", "Arm"}};
    for (const auto& c : cases) {
        Select(*Find(Catalogue().OuterList, c.outer));
        EXPECT_EQ(Shown("Clothes/Outer"), c.outer);
        EXPECT_EQ(Shown("Clothes/Outer/Pose/Base"), c.pose);
        for (const char* part : {"Base", "Line", "Subline"})
            EXPECT_EQ(Renderer(std::string("Clothes/Outer/Pose/") + part).sortingLayerName, c.layer) << c.outer << " " << part;
    }
    // The skin is changed while the cape's pose is on. Taking the cape off then swaps the arms
    // back to the normal pose, which must return to the Skin layer and still carry the new colour.
    Select(*Find(Catalogue().SkinList, "skin_e"));
    Deselect(*Find(Catalogue().OuterList, "cape_berry"));
    EXPECT_EQ(Shown("Clothes/Outer"), "");
    EXPECT_EQ(Shown("Clothes/Outer/Pose/Base"), "Normal_Base");
    EXPECT_EQ(Renderer("Clothes/Outer/Pose/Line").sortingLayerName, "Skin");
    const ColorLump skin = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/e"));
    EXPECT_EQ(Renderer("Clothes/Outer/Pose/Base").color, PropAssets::ToColor(skin.Basic));
    EXPECT_EQ(Renderer("Clothes/Outer/Pose/Subline").color, PropAssets::ToColor(skin.Line));
}

TEST_F(PropModelTest, AnOutfitWithoutSkinGivesTheArmsTheFirstSkinColour) {
    Select(*Find(Catalogue().SkinList, "skin_e"));
    // Removes only the record; the body is still tinted as skin_e. Loading the poncho must
    // therefore colour the arms anew with skin a, not keep what was there.
    Outfit().Skin.reset();
    Find(Catalogue().OuterList, "poncho_lemon")->Load(Body());
    const ColorLump first = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/a"));
    EXPECT_EQ(Renderer("Clothes/Outer/Pose/Base").color, PropAssets::ToColor(first.Basic));
    EXPECT_EQ(Renderer("Clothes/Outer/Pose/Subline").color, PropAssets::ToColor(first.Line));
}

// Eyes are drawn either as one picture on each eye's slot or as layers beneath it. Each way must
// clear the other, or two pairs of eyes would show at once; the test goes from layers to pictures
// and back.
TEST_F(PropModelTest, EyesOfOnePictureEachResetTheLayers) {
    EyeModel eyes;
    eyes.Category = "Faces/Eye";
    eyes.ResType = "Sprite";
    eyes.LeftEyePath = "Props/Clothes/Upper/tee_pink";
    eyes.RightEyePath = "Props/Clothes/Upper/tee_sky";
    eyes.Load(Body());
    EXPECT_EQ(Shown("Faces/Eye/LeftEye"), "tee_pink");
    EXPECT_EQ(Shown("Faces/Eye/RightEye"), "tee_sky");
    EXPECT_EQ(Shown("Faces/Eye/LeftEye/Base1"), "");
    Find(Catalogue().EyeList, "droopy")->Load(Body());
    EXPECT_EQ(Shown("Faces/Eye/LeftEye"), "");
    EXPECT_EQ(Shown("Faces/Eye/RightEye/Base1"), "droopy_R_Base1");
    const EyeColorLump blue = PropAssets::LoadEyeColorLump(std::string("EyeColorLumps/blue"));
    EXPECT_EQ(Renderer("Faces/Eye/RightEye/Subline2").color, PropAssets::ToColor(blue.Subline2));
}

// Skin and eyes are replaced by an empty model instead of null, so code can read their fields
// without checking the pointer first. Skin_b was not put on here, yet the skin is emptied: removal
// does not ask which one is worn.
TEST_F(PropModelTest, RemovingSkinOrEyesLeavesAnEmptyModel) {
    Find(Catalogue().SkinList, "skin_b")->RemoveFromTemplate(Outfit());
    Find(Catalogue().EyeList, "round")->RemoveFromTemplate(Outfit());
    ASSERT_TRUE(Outfit().Skin && Outfit().Eye);
    EXPECT_FALSE(Outfit().Skin->Id);
    EXPECT_FALSE(Outfit().Eye->LeftEyePath);
}

TEST_F(PropModelTest, RecordWritesToTheCurrentBodysRecorder) {
    Tee()->Record("20", 3);
    // Starts at a value that was not recorded, so the 3 below must have been written by the
    // lookup.
    int position = -1;
    EXPECT_TRUE(Records().TryGetRecord("20", position));
    EXPECT_EQ(position, 3);
}

// Stands in for the scene's spawner and keeps the arguments of the last call. The index starts at
// -1, which differs from the category the test opens.
class RecordingSpawner : public IDecorationSpawner {
public:
    void SpawnDecoration(int secIndex, std::shared_ptr<Sprite> sprite) override {
        index = secIndex;
        picture = std::move(sprite);
    }
    int index = -1;
    std::shared_ptr<Sprite> picture;
};

TEST_F(PropModelTest, ADecorationSpawnsThroughTheSpawnerWithTheOpenCategory) {
    const auto decoration = ItemsOf(Catalogue().FoodList).front();
    // The current spawner is global, so the scene's is kept to be put back afterwards.
    IDecorationSpawner* const scene = IDecorationSpawner::Current;
    IDecorationSpawner::Current = nullptr;
    EXPECT_THROW(decoration->Spawn(), std::logic_error) << "no spawner";
    RecordingSpawner spawner;
    IDecorationSpawner::Current = &spawner;
    UIController::Instance->SecIndex = 2;
    decoration->Spawn();
    // Restored before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise leave the global pointing at a local object that no longer exists.
    IDecorationSpawner::Current = scene;
    EXPECT_EQ(spawner.index, 2);
    ASSERT_TRUE(spawner.picture);
    // Compares addresses, which relies on LoadSprite giving the same sprite each time it is asked
    // for the same path.
    EXPECT_EQ(spawner.picture, PropAssets::LoadSprite(decoration->ResPath));
}
}
