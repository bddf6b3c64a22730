// The language file chosen for each phone language, how its lines are read, and the refresh
// callbacks of localised elements.
#include <gtest/gtest.h>

#include "localisation/LocialManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Singleton.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "support/TempDir.h"

namespace {

// Each test gets its own resource folder with one small language file per name. Tests rewrite or
// delete a file first and then call ManagerFor, so that the new manager reads the changed content.
class LocialManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Debug::SetEcho(false);
        World::Instance().Clear();
        Directory::CreateDirectory(dir / "MultiLang");
        Resources::SetRoot(dir.path());
        // The value of "which" names the file it came from. Files exist for both other Chinese
        // names too, so getting English for them shows a choice and not a fallback for a missing
        // file.
        for (const char* name : {"English", "Japanese", "Korean", "ChineseSimplified", "ChineseTraditional", "Chinese"})
            WriteLangFile(name, std::string("which=") + name + "\n");
        Debug::TakeCaptured();
    }
    void TearDown() override { World::Instance().Clear(); }

    void WriteLangFile(const std::string& name, const std::string& text) {
        File::WriteAllText(dir / ("MultiLang/" + name + ".txt"), text);
    }

    // Clearing the world drops the previous singleton, and the override is set before Instance
    // creates the next one, which picks its file by that language. The returned reference is valid
    // only until the next call or Clear.
    LocialManager& ManagerFor(const std::string& phoneLanguage) {
        World::Instance().Clear();
        LocialManager::OverridePhoneLanguage(phoneLanguage);
        return *Singleton<LocialManager>::Instance();
    }

    // Empties the capture as well, so each pass of a loop sees only its own messages.
    static std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        for (auto& entry : Debug::TakeCaptured()) lines.push_back(entry.message);
        return lines;
    }

    TempDir dir;
};

TEST_F(LocialManagerTest, OnlyJapaneseKoreanAndSimplifiedChineseHaveTheirOwnFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"English", "English"},
        {"Japanese", "Japanese"},
        {"Korean", "Korean"},
        {"ChineseSimplified", "ChineseSimplified"},
        {"ChineseTraditional", "English"},
        {"Chinese", "English"},
        {"Unknown", "English"},
        {"ja_JP.UTF-8", "Japanese"},
        {"ko-KR", "Korean"},
        {"zh_CN", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_TW", "English"},
        {"zh-Hant-HK", "English"},
        {"fr_FR", "English"},
    };
    for (const auto& [phone, file] : cases) {
        auto& manager = ManagerFor(phone);
        EXPECT_EQ(manager.GetLocialLang("which"), file) << phone;
        const auto log = Logged();
        // An assertion that stops the test, because log[1] is read next.
        ASSERT_EQ(log.size(), 2u) << phone;
        EXPECT_EQ(log[1], std::string("MultiLang/") + file) << phone;
    }
}

// Names are case-sensitive: "japanese" and "JA" throw, while "Japanese" and the locale form
// "ja_JP.UTF-8" are accepted.
TEST_F(LocialManagerTest, UnknownLanguageNamesAreRefused) {
    for (const char* name : {"japanese", "Klingon", "", "JA", "j"})
        EXPECT_THROW(LocialManager::OverridePhoneLanguage(name), std::invalid_argument) << name;
}

// A value ends at a second "=", so "title=Hello=World" gives "Hello", and the first of two equal
// keys wins. A "#" anywhere drops the whole line without a warning, which is why "note" is absent.
// Spaces and a carriage return are kept, and an empty key or value is valid.
TEST_F(LocialManagerTest, ReadsLinesAsTheyAre) {
    WriteLangFile("English",
                  "# texts\n"
                  "title=Hello=World\n"
                  "note=see #3\n"
                  "spaced = both \n"
                  "windows=line\r\n"
                  "empty=\n"
                  "=no key\n"
                  "without equals\n"
                  "\n"
                  "title=again\n"
                  "last=no newline");
    auto& manager = ManagerFor("English");
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"title", "Hello"},
        {"note", std::nullopt},
        {"spaced ", " both "},
        {"spaced", std::nullopt},
        {"windows", "line\r"},
        {"empty", ""},
        {"", "no key"},
        {"last", "no newline"},
        {"# texts", std::nullopt},
        {"without equals", std::nullopt},
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(manager.GetLocialLang(key), value) << '"' << key << '"';

    // The capture also covers the lookups above, so the count shows that asking for an absent key
    // logs no warning.
    std::size_t warnings = 0;
    for (auto& entry : Debug::TakeCaptured()) warnings += entry.type == LogType::Warning;
    EXPECT_EQ(warnings, 3u);  // the line without "=", the empty line, the repeated key
}

// The number in braces picks the value, so "In {1}, of {0}" with Clothes and Tops gives "In Tops,
// of Clothes". Surplus values are ignored, and a place without a value stays as written.
TEST_F(LocialManagerTest, FormatsFillThePlacesInOrder) {
    WriteLangFile("English", "day=Day {0}\nfound=In {1}, of {0}\nplain=No places\n");
    auto& manager = ManagerFor("English");
    const struct {
        const char* key;
        std::vector<std::string> values;
        const char* shown;
    } cases[] = {
        {"day", {"3"}, "Day 3"},       {"found", {"Clothes", "Tops"}, "In Tops, of Clothes"},
        {"plain", {"x"}, "No places"}, {"day", {}, "Day {0}"},
        {"missing", {"7"}, "#7"},  // the fallback, filled too
    };
    for (const auto& c : cases) EXPECT_EQ(manager.GetLocialFormat(c.key, c.values, "#{0}"), c.shown) << c.key;
}

// The English file is still present, yet a chosen file that is missing or empty is not replaced by
// it.
TEST_F(LocialManagerTest, AMissingOrEmptyFileGivesNoValues) {
    File::Delete(dir / "MultiLang/Korean.txt");
    EXPECT_EQ(ManagerFor("Korean").GetLocialLang("which"), std::nullopt);
    WriteLangFile("Japanese", "");
    EXPECT_EQ(ManagerFor("Japanese").GetLocialLang("which"), std::nullopt);
}

// The two components serve only as owners of their callbacks. The second registers first, so "21"
// shows that registration order counts and not creation order. Removing an entry during a refresh
// must not disturb the running pass, and from the next pass on only "1" is added.
TEST_F(LocialManagerTest, LocializeRunsCallbacksInRegistrationOrder) {
    auto& manager = ManagerFor("English");
    auto* first = GameObject::Create("first")->AddComponent<LocialManager>();
    auto* second = GameObject::Create("second")->AddComponent<LocialManager>();
    std::string calls;
    manager.RegisterLocializer(second, [&] { calls += "2"; });
    manager.RegisterLocializer(first, [&] {
        calls += "1";
        manager.UnregisterLocializer(second);  // removed while the refresh runs
    });
    manager.Locialize();
    EXPECT_EQ(calls, "21");
    manager.Locialize();
    EXPECT_EQ(calls, "211");
    manager.UnregisterLocializer(first);
    manager.Locialize();
    EXPECT_EQ(calls, "211");
}

}  // namespace
