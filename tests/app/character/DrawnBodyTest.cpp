// Pixel checks on the drawn doll, at points of the body canvas that the art covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "character/models/PropAssets.h"
#include "data/Streategy.h"
#include "platform/core/World.h"
#include "support/Contrast.h"

namespace {
// Bare skin on the left shin, the left arm beside the undershirt, the chest and the hips.
constexpr Vector2 Shin{-60, -350};
constexpr Vector2 Arm{-100, 0};
constexpr Vector2 Chest{-20, 20};
constexpr Vector2 Hips{-40, -150};

// The fill layers are drawn light grey: the same lump gives the same shade anywhere.
Color Shaded(Color32 colour, Color seenBefore, Color32 before) {
    auto scale = [](int channel, int seen, int tint) { return static_cast<std::uint8_t>(channel * seen / tint); };
    return {scale(colour.r, seenBefore.r, before.r), scale(colour.g, seenBefore.g, before.g),
            scale(colour.b, seenBefore.b, before.b), 255};
}

class DrawnBodyTest : public CharacterFixture {};

TEST_F(DrawnBodyTest, DyeingTheSkinRecoloursSkinAndArms) {
    // The arm point belongs to the arms: tinting them shows there.
    Renderer("Clothes/Outer/Pose/Base").color = {0, 255, 0, 255};
    EXPECT_TRUE(Near(PixelOnBody(Arm), {0, 242, 0, 255}, 16)) << PixelOnBody(Arm);

    const ColorLump first = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/a"));
    const ColorLump dark = PropAssets::LoadColorLump(std::string("ColorLumps/Skin/e"));
    Select(*Find(Data().DataProps.SkinList, "skin_a"));
    const Color shin = PixelOnBody(Shin), arm = PixelOnBody(Arm);
    EXPECT_TRUE(Near(shin, PropAssets::ToColor(first.Basic), 16)) << shin;

    Select(*Find(Data().DataProps.SkinList, "skin_e"));
    EXPECT_TRUE(Near(PixelOnBody(Shin), Shaded(dark.Basic, shin, first.Basic))) << PixelOnBody(Shin);
    EXPECT_TRUE(Near(PixelOnBody(Arm), Shaded(dark.Basic, arm, first.Basic))) << PixelOnBody(Arm);
}

TEST_F(DrawnBodyTest, ADressHidesTheUpperAndLower) {
    Select(*Find(Data().DataProps.UpperList, "tee_pink"));
    Select(*Find(Data().DataProps.LowerList, "denim_sky"));
    const Color chest = PixelOnBody(Chest), hips = PixelOnBody(Hips);
    Select(*Find(Data().DataProps.DressList, "sundress_lemon"));
    EXPECT_FALSE(Near(PixelOnBody(Chest), chest)) << PixelOnBody(Chest);
    EXPECT_FALSE(Near(PixelOnBody(Hips), hips)) << PixelOnBody(Hips);
    // Without the dress's own picture the body beneath is bare: nothing else is drawn there.
    Controller().ClearSlot(&Slot("Clothes/Dress"));
    const Color skin = PixelOnBody(Shin);
    EXPECT_TRUE(Near(PixelOnBody(Hips), skin)) << PixelOnBody(Hips);
}

// Where a garment meets the arms, what lies on top: the arm (its skin, like the shin's) or the
// garment. Points are on the body canvas, pixels from its centre, y up.
TEST_F(DrawnBodyTest, ArmsAndHandsLieOverGarmentsUnderTheirSleeves) {
    struct Case {
        const char* category;
        const char* name;
        Vector2 point;
        bool skin;
    };
    const Case cases[] = {
        {"24", "cape_berry", {-97, -32}, true},   // the bent forearm over the cape
        {"24", "coat_navy", {-90, -135}, true},   // the hand over the coat's front
        {"24", "coat_navy", Arm, false},          // the coat's sleeve over the arm
        {"23", "frill_pink", {-95, 80}, false},   // the frill dress's puff sleeve
        {"33", "wand_lemon", {102, -115}, true},  // the fist round the wand's stick
    };
    const Color skin = PixelOnBody(Shin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<UnitModel> prop;
        const auto list = Streategy::SelectAllPropArray(c.category);
        ASSERT_TRUE(list);
        for (const auto& model : *list)
            if (model->Name == c.name) prop = std::dynamic_pointer_cast<UnitModel>(model);
        ASSERT_TRUE(prop);
        Select(*prop);
        EXPECT_EQ(Near(PixelOnBody(c.point), skin), c.skin) << PixelOnBody(c.point) << " against skin " << skin;
        Deselect(*prop);
    }
}

// The whole screen, drawn.
std::shared_ptr<Texture2D> Drawn() {
    Frame::Render();
    return Graphics::CaptureScreen();
}

TEST_F(DrawnBodyTest, BrowsStandOutFromEverySkin) {
    // The left brow fills the screen: no menus over it, no fringe under it.
    for (const auto& root : World::Instance().roots())
        if (root->name == "Canvas") root->SetActive(false);
    Controller().ResetSlot(&Slot("Hair/Bangs"));
    const Affine2D canvas = Body().WorldMatrix();
    const Vector2 brow = canvas.Apply(Vector2{-70, 380} * 0.01f);
    const float canvasPixel = (canvas.Apply({0.01f, 0}) - canvas.Apply({0, 0})).Length();
    Camera& camera = *Camera::main();
    camera.gameObject()->SetPosition({brow.x, brow.y, camera.gameObject()->position().z});
    camera.orthographicSize = 120 * canvasPixel * ScreenHeight / ScreenWidth / 2;

    std::string faint;
    for (const auto& skin : ItemsOf(Data().DataProps.SkinList)) {
        Select(*skin);
        Controller().ClearSlot(&Slot("Faces/Brow"));
        const auto bare = Drawn();
        for (const auto& prop : ItemsOf(Data().DataProps.BrowList)) {
            std::vector<std::string> pictures{prop->ResPath.value_or("")};
            for (const auto& variant : Streategy::SelectLumps(prop->Id.value_or("")))
                pictures.push_back(variant.ResPath.value_or(""));
            for (const auto& picture : pictures) {
                Controller().ChangeSprite(PropAssets::LoadSprite(picture), &Slot("Faces/Brow"));
                const auto worn = Drawn();
                // The brow's pixels are those it changes; most of them must stand out.
                int covered = 0, standing = 0;
                for (int y = 0; y < worn->height(); ++y)
                    for (int x = 0; x < worn->width(); ++x) {
                        const Color on = worn->GetPixel(x, y), under = bare->GetPixel(x, y);
                        if (Near(on, under, 24)) continue;
                        ++covered;
                        if (Contrast(on, under) >= 3) ++standing;
                    }
                if (covered == 0 || standing * 3 < covered * 2)
                    faint += " " + skin->Name.value_or("?") + "/" + picture + " (" + std::to_string(standing) + " of " +
                             std::to_string(covered) + " pixels)";
            }
        }
    }
    EXPECT_EQ(faint, "");
}
}
