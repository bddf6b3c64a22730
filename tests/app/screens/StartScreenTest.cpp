// The start screen's doll: the last outfit on its stage, read from the player's files, which the
// start screen never writes, keeps aside or creates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSceneFixture.h"
#include "app/StartScene.h"
#include "menus/Rotator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps the bytes as they are, which the comparison of files before and after relies
// on. A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing resource reads as empty text, which json::parse refuses with an exception, so the test
// fails here and not later on a half-built outfit.
json Resource(const std::string& name) { return json::parse(ReadFile(fs::path(LUMIDOLL_RESOURCE_DIR) / name)); }

// Returns a copy of the record, ready to be put into an outfit. An unknown id throws, so a renamed
// prop can't slip into a case as null.
json Prop(const std::string& list, const std::string& id) {
    const json props = Resource("Data/Props.json");
    for (const json& prop : props.at(list))
        if (prop.at("Id") == id) return prop;
    throw std::logic_error("no prop " + id);
}

// Returns the first root of that name, so the World has to be cleared before a second scene is
// built, or the old scene's root would answer.
GameObject& Root(const std::string& name) {
    for (const auto& root : World::Instance().roots())
        if (root->name == name) return *root;
    throw std::logic_error("no scene root " + name);
}

class StartScreenTest : public GameSceneFixture {
protected:
    void SetUp() override { SetUpGame(540, 960); }

    fs::path DataDir() const { return temp / "data"; }
    // Every file under the data folder with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        // On a first run there is no data folder yet, and the iterator would throw on a missing
        // one. An empty map then also shows whether the start screen created the folder's
        // contents.
        if (!fs::exists(DataDir())) return files;
        // Folders are listed too, under a fixed text, so a new empty folder changes the map just
        // as a new file does.
        for (const auto& entry : fs::recursive_directory_iterator(DataDir()))
            files[entry.path().string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "(folder)";
        return files;
    }
    void Store(const std::string& name, const std::string& text) {
        fs::create_directories(DataDir());
        std::ofstream(DataDir() / name, std::ios::binary) << text;
    }
    static void Start() {
        BuildStartScene();
        Frames(3);
    }
    // The slot is a path below Body, such as "Clothes/Upper". A slot without a sprite gives "",
    // which is how the cases write "wears nothing here".
    static std::string Shown(const std::string& slot) {
        GameObject* body = Root("Character").Find("Body");
        const auto& sprite = body->Find(slot)->GetComponent<SpriteRenderer>()->sprite;
        return sprite ? sprite->name : "";
    }
    static std::string Stage() {
        const auto& sprite = Root("StageCanvas").Find("Background")->GetComponent<Image>()->sprite;
        return sprite ? sprite->name : "";
    }
};

// Whatever the player's files hold, the start screen leaves them byte for byte as they were and
// creates none: an unreadable one is neither repaired nor kept aside (the game scene decides).
TEST_F(StartScreenTest, TheDollWearsTheLastOutfitOnItsStageAndTheFilesStayAsTheyWere) {
    // The stored outfit is the initial one with a dress in place of upper and lower and another
    // stage. Its hair is untouched, so one expected hair sprite serves all three cases.
    json outfit = Resource("Data/InitialTemplate.json");
    outfit["Dress"] = Prop("DressList", "230003");
    outfit["Upper"] = nullptr;
    outfit["Lower"] = nullptr;
    outfit["Background"] = Prop("BackgroundList", "450030");
    const struct {
        const char* run;
        std::string lastOutfit;  // empty: no file
        const char *upper, *dress, *stage;
    } cases[] = {
        {"a first run", "", "InitalUpper", "", "decorate_background_41"},
        {"a stored outfit", outfit.dump(), "", "frill_pink", "decorate_background_241"},
        {"an unreadable outfit", "{\"Dress\": [", "InitalUpper", "", "decorate_background_41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        // Takes the previous case's scene away; Root would otherwise find its doll and stage
        // first.
        World::Instance().Clear();
        fs::remove_all(DataDir() / "LateTemplate.json");
        if (!c.lastOutfit.empty()) Store("LateTemplate.json", c.lastOutfit);
        // Taken after the case's file is stored and before the scene is built, so any difference
        // afterwards is the start screen's doing.
        const auto before = Files();
        Start();
        EXPECT_EQ(Shown("Hair/Back/Base"), "back_long_Base");
        EXPECT_EQ(Shown("Clothes/Upper"), c.upper);
        EXPECT_EQ(Shown("Clothes/Dress"), c.dress);
        EXPECT_EQ(Stage(), c.stage);
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(StartScreenTest, TheSunburstBehindTheDollTurns) {
    Start();
    GameObject* rays = Root("StageCanvas").Find("Rays");
    ASSERT_NE(rays, nullptr);
    ASSERT_NE(rays->GetComponent<Rotator>(), nullptr);
    const float before = rays->transform.localRotation;
    Frames(30);
    // The angle falls as the rays turn. Only the direction is checked, not the speed.
    EXPECT_LT(rays->transform.localRotation, before);
}
}  // namespace
