// Sprite sheets with their index, the bundles of the streaming assets, and the popup templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/Misc.h"
#include "data/ResourcesManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "support/ErrorClaims.h"
#include "support/TempDir.h"

namespace {

const Color red{255, 0, 0, 255};
const Color blue{0, 0, 255, 255};

// A 4 x 2 sheet: its left half red, its right half blue.
void WriteSheet(const std::string& file) {
    Texture2D sheet(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) sheet.SetPixel(x, y, x < 2 ? red : blue);
    File::WriteAllBytes(file, sheet.EncodeToPNG());
}

// A rect is x, y, width and height. "right" begins at x = 2, the first blue column, and sets a
// pivot; "left" sets none and so shows the default.
const char* const twoSprites = R"({"sheet": "sheet.png", "pixelsPerUnit": 50, "sprites": [
    {"name": "left", "rect": [0, 0, 2, 2]},
    {"name": "right", "rect": [2, 0, 2, 2], "pivot": [0.25, 1]}]})";

class SpriteAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        World::Instance().Clear();
        WriteSheet(dir / "sheet.png");
        // The temporary folder becomes the resource root, so resource names in the tests lead to
        // files written there.
        Resources::SetRoot(dir.path());
    }
    void TearDown() override { World::Instance().Clear(); }
    // Writes over an earlier file of the same name and returns the full path, so one name can
    // serve a whole loop of indexes.
    std::string Index(const std::string& name, const std::string& text) {
        File::WriteAllText(dir / name, text);
        return dir / name;
    }
    TempDir dir;
};

TEST_F(SpriteAtlasTest, ReadsNamedSpritesOfTheSheet) {
    const auto atlas = SpriteAtlas::ReadFile(Index("atlas.json", twoSprites));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2u);
    const auto right = atlas->GetSprite("right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->name, "right");
    EXPECT_EQ(right->rect.x, 2);
    EXPECT_EQ(right->pivot.x, 0.25f);
    EXPECT_EQ(right->pivot.y, 1.0f);
    EXPECT_EQ(right->pixelsPerUnit, 50.0f);
    // Column 2 of the sheet is blue. The texture is the whole sheet, so the sprite's own x has to
    // be added when a pixel is read.
    EXPECT_EQ(right->texture->GetPixel(right->rect.x, 0).b, 255);
    EXPECT_EQ(atlas->GetSprite("left")->pivot.x, 0.5f);
    // Sprites share one texture; none holds a cut-out copy of its part.
    EXPECT_EQ(atlas->GetSprite("left")->texture, right->texture);
    EXPECT_EQ(atlas->GetSprite("middle"), nullptr);

    // Load takes a resource name without its ending and finds atlas.json under the root, while
    // ReadFile takes a full path. For a missing file both log an error and return null.
    EXPECT_TRUE(SpriteAtlas::Load("atlas"));
    ExpectErrorLogged("no sprite atlas at \"nothing\"");
    EXPECT_FALSE(SpriteAtlas::Load("nothing"));
    ExpectErrorLogged("nothing.json");
    EXPECT_FALSE(SpriteAtlas::ReadFile(dir / "nothing.json"));
}

// A missing index gives null, but one that exists and is wrong throws std::runtime_error. Callers
// have to be ready for both.
TEST_F(SpriteAtlasTest, RefusesBrokenIndexes) {
    // The rect "wide" ends at 1 + 4 = 5 on a sheet 4 wide. 4294967296 is 2 to the 32nd and would
    // become 0 in 32 bits, and 4294967298 would become 2, so both would look like good rects.
    // 2147483647 + 2 overflows a signed 32-bit sum, so the end of a rect needs wider arithmetic
    // too.
    const char* const broken[] = {
        "not json",
        R"({"sprites": []})",
        R"({"sheet": "../sheet.png", "sprites": []})",
        R"({"sheet": "/etc/passwd", "sprites": []})",
        R"({"sheet": "missing.png", "sprites": []})",
        R"({"sheet": "atlas.json", "sprites": []})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "wide", "rect": [1, 0, 4, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "empty", "rect": [0, 0, 0, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "up", "rect": [0, -1, 1, 1]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [1, 0, 1, 1]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"rect": [0, 0, 1, 1]}]})",
        // Numbers that would wrap around into the sheet as 32-bit integers.
        R"({"sheet": "sheet.png", "sprites": [{"name": "far", "rect": [2147483647, 0, 2, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "wrap", "rect": [4294967296, 0, 2, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "wrapw", "rect": [0, 0, 4294967298, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "huge", "rect": [0, 0, 18446744073709551615, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "half", "rect": [0, 0, 1.5, 2]}]})",
        R"({"sheet": "sheet.png", "sprites": [{"name": "three", "rect": [0, 0, 1]}]})",
        R"({"sheet": "outside.png", "sprites": []})",
    };
    // A sheet beside the index that is a link to a picture elsewhere.
    TempDir elsewhere;
    WriteSheet(elsewhere / "sheet.png");
    // The link lies beside the index and leads to a valid picture, so neither its name nor its
    // content is a ground for refusal; only the place it leads to is.
    std::filesystem::create_symlink(elsewhere / "sheet.png", dir / "outside.png");
    for (const char* text : broken) EXPECT_THROW(SpriteAtlas::ReadFile(Index("atlas.json", text)), std::runtime_error) << text;
}

TEST_F(SpriteAtlasTest, BundlesComeFromTheStreamingAssetsAndAreKept) {
    Directory::CreateDirectory(dir / "StreamingAssets");
    WriteSheet(dir / "StreamingAssets/sheet.png");
    // A bundle is an index without a file ending, and its sheet is looked up beside it in
    // StreamingAssets.
    File::WriteAllText(dir / "StreamingAssets/Icons", twoSprites);

    auto* resources = Singleton<ResourcesManager>::Instance();
    const auto icons = resources->IconAB();
    ASSERT_TRUE(icons);
    EXPECT_TRUE(icons->GetSprite("left"));
    File::Delete(dir / "StreamingAssets/Icons");
    // The file is gone by now, so the same pointer can only come from the atlas kept since the
    // first call.
    EXPECT_EQ(resources->IconAB(), icons);
    ExpectErrorLogged("no sprite atlas at \"StreamingAssets/Props\"");
    EXPECT_FALSE(resources->PropAB());

    // A bundle is confined to the resource root like any resource.
    TempDir elsewhere;
    WriteSheet(elsewhere / "sheet.png");
    File::WriteAllText(elsewhere / "Props", twoSprites);
    std::filesystem::create_symlink(elsewhere / "Props", dir / "StreamingAssets/Props");
    ExpectErrorLogged("refused resource path \"StreamingAssets/Props\": it leads outside the resource folder");
    // The failure of the earlier call was not kept: this one looks again, finds the link and
    // reports a different error.
    EXPECT_FALSE(resources->PropAB());
}

TEST_F(SpriteAtlasTest, AtlasLookUpsByTypeUseTheSceneAtlases) {
    auto* resources = Singleton<ResourcesManager>::Instance();
    // No atlas has been assigned to the component yet, and the look-up answers null.
    EXPECT_EQ(Misc::GetSpriteFromAtlasByName("left", ResType::Icon), nullptr);
    resources->IconAtlas = SpriteAtlas::ReadFile(Index("icons.json", twoSprites));
    // Both atlases have a sprite named "left", 2 wide among the icons and 1 wide among the props,
    // so the width tells which atlas answered.
    resources->PropsAtlas = SpriteAtlas::ReadFile(
        Index("props.json", R"({"sheet": "sheet.png", "sprites": [{"name": "left", "rect": [0, 0, 1, 1]}]})"));
    EXPECT_EQ(Misc::GetSpriteFromAtlasByName("left", ResType::Icon)->rect.width, 2);
    EXPECT_EQ(Misc::GetSpriteFromAtlasByName("left", ResType::Prop)->rect.width, 1);
    // "right" exists only among the icons; a look-up does not fall back from one atlas to the
    // other.
    EXPECT_EQ(Misc::GetSpriteFromAtlasByName("right", ResType::Prop), nullptr);
    EXPECT_EQ(Misc::GetSpriteFromAtlas("right", resources->IconAtlas.get()), resources->IconAtlas->GetSprite("right"));
    EXPECT_EQ(Misc::GetSpriteFromAtlas("right", nullptr), nullptr);
}

TEST_F(SpriteAtlasTest, PopupTemplatesAreFoundByPath) {
    auto* resources = Singleton<ResourcesManager>::Instance();
    // Nothing is registered under this path yet, so the getter logs an error and its result tests
    // as false. The same getter succeeds further down, so the failure is not remembered.
    ExpectErrorLogged("no popup template at \"Prefabs/InsufficientHintPopupBox\"");
    EXPECT_FALSE(resources->InsufficientHintPopupBoxBlueprint());
    Prefab::Register("Prefabs/PaymentConfirmPopupBox", [](GameObject&) {});
    Prefab::Register("Prefabs/InsufficientHintPopupBox", [](GameObject&) {});
    Prefab::Register("Prefabs/AdPopupBox", [](GameObject&) {});
    // The getters hand back the path of the template, not an object made from it, which is why
    // empty builders are enough here.
    EXPECT_EQ(resources->PaymentConfirmPopupBoxBlueprint(), "Prefabs/PaymentConfirmPopupBox");
    EXPECT_EQ(resources->InsufficientHintPopupBoxBlueprint(), "Prefabs/InsufficientHintPopupBox");
    EXPECT_EQ(resources->AdPopupBoxBlueprint(), "Prefabs/AdPopupBox");
}

}  // namespace
