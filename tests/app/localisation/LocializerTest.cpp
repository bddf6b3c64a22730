// Localised texts and images on screen elements, and the shipped language files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Game.h"
#include "localisation/LocialManager.h"
#include "localisation/Locializer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ErrorClaims.h"
#include "support/ProgramEngine.h"
#include "support/TempDir.h"

namespace {

// Gives each test a resource folder of its own with a small Japanese language file. Its four
// entries are a plain text, an image that exists, an image with no file and a path that climbs out
// of the folder.
class LocializerTest : public testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        World::Instance().Clear();
        // Drops sprites loaded by earlier tests, whose folders used the same paths.
        Sprite::ReleaseAll();
        Directory::CreateDirectory(dir / "MultiLang");
        Directory::CreateDirectory(dir / "Tabs");
        Resources::SetRoot(dir.path());
        // Three pixels wide, so a test can tell by the width that this very picture was loaded.
        File::WriteAllBytes(dir / "Tabs/start_ja.png", Texture2D(3, 2).EncodeToPNG());
        File::WriteAllBytes(dir / "outside.png", Texture2D(1, 1).EncodeToPNG());
        File::WriteAllText(dir / "MultiLang/Japanese.txt",
                           "start=スタート\nimg_start=Tabs/start_ja\nimg_gone=Tabs/missing\nimg_escape=../outside\n");
        LocialManager::OverridePhoneLanguage("Japanese");
    }
    void TearDown() override { World::Instance().Clear(); }

    // Makes an object with the given element and a Locializer for the key. The key is set after
    // the component is added, so the zero-length step is what lets the Locializer fill the
    // element. The world owns the object; the reference lasts until that object is destroyed or
    // the world is cleared.
    template <class Element>
    Element& Localised(const std::string& key) {
        GameObject* object = GameObject::Create(key);
        auto* element = object->AddComponent<Element>();
        object->AddComponent<Locializer>()->LangKey = key;
        World::Instance().Step(0);
        return *element;
    }

    TempDir dir;
};

TEST_F(LocializerTest, TextsShowTheValueOfTheirKey) {
    EXPECT_EQ(Localised<Text>("start").text, "スタート");
    auto& missing = Localised<Text>("nothing");
    // A key without an entry gives an empty text, not the key itself.
    EXPECT_EQ(missing.text, "");
}

TEST_F(LocializerTest, ImageKeysShowTheSpriteAtTheValuesPath) {
    const auto& found = Localised<Image>("img_start");
    ASSERT_TRUE(found.sprite);
    EXPECT_EQ(found.sprite->rect.width, 3);

    ExpectErrorLogged("no sprite at \"Tabs/missing\"");
    ExpectErrorLogged("no sprite at \"../outside\"");
    ExpectErrorLogged("refused resource path \"../outside\"");
    // Three ways to fail: no entry for the key, no file at the path, and a path refused for
    // leaving the folder. Only the last two have errors claimed above.
    for (const char* key : {"img_nothing", "img_gone", "img_escape"}) {
        auto& image = Localised<Image>(key);
        // Puts a real sprite in first, so that null afterwards proves the refresh clears the image
        // and does not just leave it unset.
        image.sprite = Sprite::Load("Tabs/start_ja");
        image.GetComponent<Locializer>()->OnLocialize();
        EXPECT_EQ(image.sprite, nullptr) << key;
    }
}

TEST_F(LocializerTest, OnlyActiveElementsAreRefreshed) {
    auto& shown = Localised<Text>("start");
    auto& hidden = Localised<Text>("start");
    hidden.gameObject()->SetActive(false);
    // A marker no language file holds, so whichever text still shows it was not refreshed.
    shown.text = hidden.text = "stale";
    Singleton<LocialManager>::Instance()->Locialize();
    EXPECT_EQ(shown.text, "スタート");
    EXPECT_EQ(hidden.text, "stale");
    hidden.gameObject()->SetActive(true);
    // The element that was hidden catches up with the next refresh after it is shown again.
    Singleton<LocialManager>::Instance()->Locialize();
    EXPECT_EQ(hidden.text, "スタート");
}

TEST_F(LocializerTest, ElementsOutliveTheirManagerSafely) {
    auto& text = Localised<Text>("start");
    GameObject::Destroy(Singleton<LocialManager>::Instance()->gameObject());
    // The step lets the destruction take effect, so the element is then hidden with its manager
    // already gone.
    World::Instance().Step(0);
    text.gameObject()->SetActive(false);
    EXPECT_EQ(text.text, "スタート");
}

// Reads one shipped file into a map and checks its form on the way: one equals sign a line, no
// carriage return, no key twice. A line with a hash anywhere in it is skipped, and an empty line
// between others fails for want of an equals sign.
std::map<std::string, std::string> ShippedFile(const std::string& language) {
    const std::string path = "MultiLang/" + language;
    const auto text = Resources::LoadText(path);
    EXPECT_TRUE(text) << path;
    std::map<std::string, std::string> entries;
    // Keeps the characters alive, as the view below only points into this string.
    const std::string whole = text.value_or("");
    std::string_view rest = whole;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string line(rest.substr(0, end));
        // A last line without a newline finds no end: it is taken whole and the view becomes
        // empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.find('#') != std::string::npos) continue;
        const auto equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << path << ": " << line;
        EXPECT_EQ(line.find('=', equals + 1), std::string::npos) << path << ": " << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << path << ": " << line;
        EXPECT_TRUE(entries.emplace(line.substr(0, equals), line.substr(equals + 1)).second) << path << " repeats " << line;
    }
    return entries;
}

TEST(ShippedLanguageFiles, HoldTheSameKeysAndRealTranslations) {
    Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    const auto english = ShippedFile("English");
    EXPECT_TRUE(english.contains("image_saved"));
    for (const char* language : {"Japanese", "Korean", "ChineseSimplified"}) {
        const auto translated = ShippedFile(language);
        std::vector<std::string> keys, englishKeys;
        // The maps are sorted by key, so the files may list their entries in different orders and
        // still compare equal.
        for (const auto& entry : translated) keys.push_back(entry.first);
        for (const auto& entry : english) englishKeys.push_back(entry.first);
        EXPECT_EQ(keys, englishKeys) << language;
        for (const auto& [key, value] : translated) {
            EXPECT_FALSE(value.empty()) << language << " " << key;
            // Image entries hold paths, which may rightly be the same in two languages.
            if (key.find("img_") == std::string::npos) {
                EXPECT_NE(value, english.at(key)) << language << " " << key << " is left in English";
            }
        }
    }
}

TEST(LanguageOption, TheDriverShowsTheChosenLanguage) {
    Debug::SetEcho(false);
    TempDir data;
    Options options;
    options.headless = true;
    options.dataDir = data.path();
    options.resourceDir = LUMIDOLL_RESOURCE_DIR;
    options.language = "Japanese";
    // Declared before the engine and the game, so it is destroyed after both.
    ProgramEngineSetAside aside;
    Engine engine(EngineSettingsOf(options));
    Game game(options);
    Driver driver(game);
    game.Start();

    // The inner call makes the parent, which gives the label the path "Localised/SavedLabel" asked
    // for below.
    GameObject* label = GameObject::Create("SavedLabel", GameObject::Create("Localised"));
    label->AddComponent<Text>();
    label->AddComponent<Locializer>()->LangKey = "image_saved";
    // One frame has to run before the label is read, so that its Locializer can fill the text.
    ASSERT_EQ(nlohmann::json::parse(driver.Execute("frames 1"))["ok"], true);
    const auto answer = nlohmann::json::parse(driver.Execute("get Localised/SavedLabel"));
    const auto expected = Singleton<LocialManager>::Instance()->GetLocialLang("image_saved");
    ASSERT_TRUE(expected);
    EXPECT_EQ(*expected, "画像をアルバムに保存しました。");
    // Components are listed in the order they were added: the text at 0, the Locializer at 1.
    EXPECT_EQ(answer["object"]["components"][0]["text"], *expected);
    EXPECT_EQ(answer["object"]["components"][1]["LangKey"], "image_saved");
    // Clears the objects while the game and the engine still stand.
    World::Instance().Clear();
}

}  // namespace
