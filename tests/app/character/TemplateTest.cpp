/*
 * Checks how an outfit is cloned, changed and put on a body, through what the body's slots show
 * afterwards. Tests mostly build an outfit from a copy of the initial one, load it onto the
 * current body or a separate display body, and read back the sprites and colours. Clones share
 * their models but not the list that holds them, and several tests depend on that difference. The
 * last two follow the outfit that the body's decorator keeps, including the one an added body
 * starts with.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "character/BodyLayout.h"
#include "character/models/PropAssets.h"
#include "platform/core/Prefab.h"
#include "platform/io/JsonRecord.h"
#include "platform/ui/Image.h"

namespace {
class TemplateTest : public CharacterFixture {
protected:
    const Props& Catalogue() const { return Data().DataProps; }
    // Works on a clone, so the shared initial outfit stays as it was for the assertions that
    // compare against it. Each model puts itself into the clone in the order given; whatever the
    // initial outfit holds in the other slots stays part of the result.
    Template InitialWith(std::initializer_list<std::shared_ptr<UnitModel>> models) const {
        Template outfit = Data().InitialTemplate.Clone();
        for (const auto& model : models) model->AddToTemplate(outfit);
        return outfit;
    }
    std::shared_ptr<UnitModel> Tee() const { return Find(Catalogue().UpperList, "tee_pink"); }
    std::shared_ptr<UnitModel> Shorts() const { return Find(Catalogue().PantsList, "shorts_sky"); }
    std::shared_ptr<UnitModel> Skirt() const { return Find(Catalogue().LowerList, "denim_sky"); }
    std::shared_ptr<UnitModel> Sundress() const { return Find(Catalogue().DressList, "sundress_lemon"); }

    // Text of the whole outfit, so that two can be compared by content and a change to any written
    // field shows up.
    static std::string Json(const Template& outfit) { return JsonRecord::Write(outfit).dump(); }
};

TEST_F(TemplateTest, CloneHasItsOwnListOfTheSameModels) {
    Template source = InitialWith({Find(Catalogue().GlassesList, "round_ink")});
    Template copy = source.Clone();
    ASSERT_EQ(copy.UnitList->size(), source.UnitList->size());
    // Compares pointers: the clone holds the very same models, and only the list around them is
    // new.
    for (std::size_t i = 0; i < copy.UnitList->size(); ++i) EXPECT_EQ((*copy.UnitList)[i], (*source.UnitList)[i]);
    EXPECT_EQ(copy.Skin, source.Skin);
    EXPECT_EQ(copy.Background, source.Background);
    // A second pair of glasses replaces the first instead of joining it. With a shared list, the
    // source would now end with oval_cocoa too.
    Find(Catalogue().GlassesList, "oval_cocoa")->AddToTemplate(copy);
    EXPECT_EQ(source.UnitList->back()->Name, "round_ink") << "replacing in the copy leaves the source";
}

TEST_F(TemplateTest, ADressOutfitOverUpperLowerAndPants) {
    Select(*Tee());
    Select(*Shorts());
    // The initial outfit has an upper of its own, so the dress has to displace that one as well as
    // the tee and shorts already worn.
    InitialWith({Sundress()}).Load(Body(), nullptr);
    EXPECT_EQ(Shown("Clothes/Dress"), "sundress_lemon");
    for (const char* slot : {"Clothes/Upper", "Clothes/Lower", "Clothes/Pants"}) EXPECT_EQ(Shown(slot), "") << slot;
}

TEST_F(TemplateTest, AnUpperAndPantsOutfitOverADress) {
    Select(*Sundress());
    InitialWith({Tee(), Shorts()}).Load(Body(), nullptr);
    EXPECT_EQ(Shown("Clothes/Upper"), "tee_pink");
    EXPECT_EQ(Shown("Clothes/Lower"), "");
    EXPECT_EQ(Shown("Clothes/Pants"), "shorts_sky");
    EXPECT_EQ(Shown("Clothes/Dress"), "");
}

TEST_F(TemplateTest, LoadingOntoABodyThatIsNotCurrentChangesNoOutfit) {
    GameObject& display = *GameObject::Create("DisplayBody");
    // Built from the same layout but never made the controller's body, so loading onto it must
    // leave the current outfit alone.
    BodyLayout::Read().BuildInto(display);
    Select(*Sundress());
    const std::string current = Json(Outfit());
    const Template withDress = InitialWith({Sundress()});
    const Template withUpper = InitialWith({Tee(), Shorts()});
    // Taken before the load, to show afterwards that putting an outfit on does not alter the
    // outfit itself.
    const std::string loaded = Json(withUpper);
    withDress.Load(display, nullptr);
    withUpper.Load(display, nullptr);  // takes the dress off the display body
    EXPECT_EQ(Shown("Clothes/Upper", display), "tee_pink");
    EXPECT_EQ(Shown("Clothes/Dress", display), "");
    EXPECT_EQ(Json(Outfit()), current);
    EXPECT_EQ(Json(withUpper), loaded);
    EXPECT_EQ(Shown("Clothes/Dress"), "sundress_lemon") << "the current body is untouched";
}

TEST_F(TemplateTest, AnOutfitWithoutBackHairResetsTheSlot) {
    Select(*Find(Catalogue().BackList, "back_long"));
    // Moves the line away from black first; otherwise the black expected below could simply be a
    // colour nobody had touched.
    Renderer("Hair/Back/Line").color = Color::White();
    Template outfit = Data().InitialTemplate.Clone();
    outfit.Back.reset();
    outfit.Load(Body(), nullptr);
    EXPECT_EQ(Shown("Hair/Back/Base"), "");
    EXPECT_EQ(Renderer("Hair/Back/Base").color, Color::White());
    EXPECT_EQ(Renderer("Hair/Back/Line").color, Color::Black());
}

TEST_F(TemplateTest, ADamagedOutfitWithoutSkinOrBangsWearsTheInitialOnes) {
    // Puts on another skin first, so the initial colour seen later can only come from the load.
    Find(Catalogue().SkinList, "skin_e")->Load(Body());
    Template outfit = Data().InitialTemplate.Clone();
    outfit.Bang.reset();
    outfit.Skin.reset();
    // The returned outfit is the one actually worn, with the two gaps filled from the initial
    // outfit.
    const Template worn = outfit.Load(Body(), nullptr);
    EXPECT_EQ(worn.Bang, Data().InitialTemplate.Bang);
    EXPECT_EQ(worn.Skin, Data().InitialTemplate.Skin);
    EXPECT_EQ(Shown("Hair/Bangs/Base"), "bangs_straight_Base");
    EXPECT_EQ(Shown("Faces/Skin/Base"), "Skin_Base");
    const ColorLump first = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/a"));
    EXPECT_EQ(Renderer("Faces/Skin/Base").color, PropAssets::ToColor(first.Basic));

    std::make_shared<SkinModel>()->AddToTemplate(outfit);  // the empty skin a deselection leaves
    // This time the skin pointer is set but the model behind it is empty, so a null check alone
    // would not bring the initial skin back.
    outfit.Skin->Category = "Faces/Skin";
    // The load above left the initial colour on the body. Without another skin in between, the
    // last check would pass even if the second load did nothing.
    Find(Catalogue().SkinList, "skin_e")->Load(Body());
    outfit.Load(Body(), nullptr);
    EXPECT_EQ(Renderer("Faces/Skin/Base").color, PropAssets::ToColor(first.Basic));
}

TEST_F(TemplateTest, LoadTemplateShowsTheBackgroundAndKeepsACopy) {
    Template outfit = InitialWith({Find(Catalogue().BackgroundList, "decorate_background_5"), Tee()});
    Body().GetComponent<BodyDecorator>()->LoadTemplate(outfit);
    const auto& image = *Controller().BackgroundTran->GetComponent<Image>();
    EXPECT_EQ(image.color, (Color{0xea, 0xc0, 0xff, 255}));
    EXPECT_EQ(Shown("Clothes/Upper"), "tee_pink");
    // Compares the addresses of the two lists, not their contents: the kept outfit has its own
    // list, while the upper below is still the same shared model.
    EXPECT_NE(&*Outfit().UnitList, &*outfit.UnitList);
    EXPECT_EQ(Outfit().Upper, outfit.Upper);
}

TEST_F(TemplateTest, AnAddedBodyWearsTheInitialOutfitWithTheCurrentBackground) {
    const auto plain = Find(Catalogue().BackgroundList, "decorate_background_5");
    // Set before the new body exists, as the body takes its background from here and the rest from
    // the initial outfit.
    Controller().CurrentBackground = plain;
    Select(*Sundress());
    GameObject* added = Prefab::Instantiate(BodyTemplatePath, Controller().gameObject());
    Controller().Body = added;
    Frames(1);
    const Template& outfit = added->GetComponent<BodyDecorator>()->BodyTemplate;
    EXPECT_EQ(outfit.Background, plain);
    EXPECT_EQ(outfit.Upper, Data().InitialTemplate.Upper);
    EXPECT_EQ(Shown("Clothes/Upper", *added), "InitalUpper");
    EXPECT_EQ(Shown("Faces/Brow", *added), "arch_peach");
    EXPECT_NE(Controller().BackgroundTran->GetComponent<Image>()->sprite, nullptr) << "the stage keeps its picture";
}
}
