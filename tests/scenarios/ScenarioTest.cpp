// Plays every tests/scenarios/*.scn through the real `lumidoll --headless` (the syntax is in
// ScenarioRunner.h), and checks the runner itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenarios/ScenarioRunner.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path ScenarioFolder = fs::path(LUMIDOLL_SOURCE_DIR) / "tests" / "scenarios";

// Finds the scripts by listing the folder itself, without subfolders, so a new .scn file becomes a
// test without being named here. The order of a directory listing is unspecified, hence the sort.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(ScenarioFolder))
        if (entry.path().extension() == ".scn") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The typed cases may skip components but not go backwards: UIArrow then Image fails because the
// arrow is at index 4, behind both Images. Image b passes because the search goes on after Image a
// at index 1 misses.
TEST(ScenarioExpect, TypedComponentListsSkipOtherTypes) {
    const json answer = json::parse(R"([{"type":"RectTransform"},{"type":"Image","sprite":"a"},{"type":"Button"},
                                        {"type":"Image","sprite":"b"},{"type":"UIArrow","IsUp":true}])");
    struct Case {
        const char* expected;
        bool matches;
    };
    // The last two cases have elements without a type, so they compare by position. `{}` accepts
    // any object, which lets five elements match, while two against five fail on size alone.
    for (const Case& c :
         {Case{R"([{"type":"UIArrow","IsUp":true}])", true}, Case{R"([{"type":"Image","sprite":"a"},{"type":"UIArrow"}])", true},
          Case{R"([{"type":"Image","sprite":"b"}])", true}, Case{R"([{"type":"UIArrow"},{"type":"Image"}])", false},
          Case{R"([{"type":"UIArrow","IsUp":false}])", false}, Case{R"([{"type":"Toggle"}])", false},
          Case{R"([{},{"sprite":"a"},{},{},{"IsUp":true}])", true}, Case{R"([{},{"sprite":"a"}])", false}})
        EXPECT_EQ(Mismatch(answer, json::parse(c.expected)).empty(), c.matches) << c.expected;
}

// The runner fails a scenario on every error answer and error log line it does not claim, played
// through the real game: resources without one of the gacha screen's pictures make the game
// screen's load log an error, and a damaged key-value store makes the start log one.
TEST(ScenarioClaims, AnErrorFailsUnlessItsStepClaimsIt) {
    // The picture is removed from a copy, so the real resources stay whole for other tests. The
    // copy is shared by all the cases and must outlive the loop.
    TempDir shipped;
    const fs::path resources = fs::path(shipped.path()) / "resources";
    fs::copy(LUMIDOLL_RESOURCE_DIR, resources, fs::copy_options::recursive);
    fs::remove(resources / "UI/Gacha/Plate.png");
    // The options must be on the first line to be read as such. PlayRun puts them after its own
    // `--resources`, so these cases rely on the later one taking effect. A script that begins with
    // a claim attaches it to `load-scene Main`.
    const std::string pictureMissing = "#! --resources '" + resources.string() + "'\nload-scene Main\n";

    enum class Start { Fresh, PictureMissing, DamagedStore };
    struct Case {
        Start start;
        const char* script;
        const char* problem;  // what the runner says, or nullptr when the scenario passes
    };
    // The name only labels a failure. Each kind of claim appears both where it holds and where it
    // is absent or wrong, so a runner that accepted everything would fail here as well.
    const std::vector<std::pair<std::string, Case>> cases = {
        {"unclaimed error answer", {Start::Fresh, "get **/Missing\n", "answered an error it does not claim"}},
        {"claimed error answer", {Start::Fresh, "get **/Missing\nexpect-error\n", nullptr}},
        {"claimed with its text", {Start::Fresh, "get **/Missing\nexpect-error no object at\n", nullptr}},
        {"claimed with another text",
         {Start::Fresh, "get **/Missing\nexpect-error no scene\n", "no error containing \"no scene\""}},
        {"claimed by expect", {Start::Fresh, "get **/Missing\nexpect {\"ok\":false}\n", nullptr}},
        {"claimed error that did not come", {Start::Fresh, "scene\nexpect-error\n", "expect-error, but it answered"}},
        {"unclaimed error line", {Start::PictureMissing, "", "`load-scene Main` logged an error it does not claim"}},
        {"claimed error line", {Start::PictureMissing, "expect-log no sprite at \"UI/Gacha/Plate\"\n", nullptr}},
        {"own log still reads it",
         {Start::PictureMissing, "expect-log Plate\nscene\nlog\nexpect {\"lines\":[{\"type\":\"error\"}]}\n", nullptr}},
        {"error line claimed by another step",
         {Start::PictureMissing, "scene\nexpect-log Plate\n", "`scene`: no error logged containing"}},
        {"unclaimed start error", {Start::DamagedStore, "scene\n", "the game's start logged an error it does not claim"}},
        {"claimed start error", {Start::DamagedStore, "expect-log key-value store\nscene\n", nullptr}},
    };
    for (const auto& [name, c] : cases) {
        // A new folder for each case, so that a damaged store or saved data cannot reach the next
        // one.
        TempDir dir;
        if (c.start == Start::DamagedStore) {
            // Opening a file does not create its folder, and this is the data folder PlayRun
            // passes to the game. The temporary stream closes at the end of its statement, before
            // the game starts.
            fs::create_directories(dir / "data");
            std::ofstream(dir / "data/prefs.sqlite") << "not a database";
        }
        std::istringstream script((c.start == Start::PictureMissing ? pictureMissing : "") + c.script);
        const auto problems = PlayScenario(ReadScenario(script), dir.path());
        std::string all;
        for (const std::string& problem : problems) all += problem + "\n";
        // A passing case allows no problem at all, while a failing one needs its text somewhere
        // among them. EXPECT rather than ASSERT lets the remaining cases run.
        if (!c.problem) EXPECT_TRUE(problems.empty()) << name << ":\n" << all;
        else EXPECT_NE(all.find(c.problem), std::string::npos) << name << ":\n" << all;
    }
}

class ScenarioTest : public ::testing::TestWithParam<std::string> {};

// A malformed script makes ReadScenario throw, which fails this test alone. Each problem becomes
// its own failure, so one run shows them all.
TEST_P(ScenarioTest, Plays) {
    std::ifstream file(ScenarioFolder / (GetParam() + ".scn"));
    const Scenario scenario = ReadScenario(file);
    TempDir dir;
    for (const std::string& problem : PlayScenario(scenario, dir.path())) ADD_FAILURE() << GetParam() << ".scn " << problem;
}

// Test names may hold only letters, digits and underscores, so `shop-buy` becomes `shop_buy`; the
// parameter keeps the real file name. Two files whose names differ only in such characters would
// clash.
INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioTest, ::testing::ValuesIn(ScenarioNames()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // The name must be unique within the suite, as the framework rejects duplicates.
    return name;
});
}
