// Plays every tests/scenarios/*.scn through the real `lumidoll --headless`.
//
// A scenario is one driver command per line; a line `expect {json}` after a command says what
// its answer must contain (objects by key, arrays element by element; an array of objects that
// each carry a "type" matches the answer's elements of those types in order, ignoring others). `#` starts a comment;
// a first line `#! ARGS` adds command-line options. A line `restart` ends the game and starts it
// again on the same data folder (it answers {"ok":true}).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

const fs::path ScenarioFolder = fs::path(LUMIDOLL_SOURCE_DIR) / "tests" / "scenarios";

struct Step {
    int line;
    std::string command;
    std::vector<json> expects;
};

struct Scenario {
    std::string extraArgs;
    std::vector<Step> steps;
};

Scenario Read(const fs::path& file) {
    Scenario scenario;
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (number == 1 && text.rfind("#!", 0) == 0) scenario.extraArgs = text.substr(2);
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        if (text.compare(first, 7, "expect ") == 0) {
            if (scenario.steps.empty()) throw std::runtime_error("expect before any command at line " + std::to_string(number));
            scenario.steps.back().expects.push_back(json::parse(text.substr(first + 7)));
        } else {
            scenario.steps.push_back({number, text.substr(first), {}});
        }
    }
    return scenario;
}

std::string Mismatch(const json& actual, const json& expected, const std::string& where = "");

// An expected array whose elements all name a "type" lists components by type.
bool IsTypedList(const json& expected) {
    if (expected.empty()) return false;
    for (const json& element : expected)
        if (!element.is_object() || !element.contains("type")) return false;
    return true;
}

// Each typed element matches a later element of the same type, so components added to an
// object do not break the scripts that wait on its others.
std::string TypedMismatch(const json& actual, const json& expected, const std::string& where) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string why = where + "/" + std::to_string(i) + ": no " + expected[i]["type"].dump();
        bool found = false;
        for (; next < actual.size() && !found; ++next) {
            if (!actual[next].is_object() || actual[next].value("type", json()) != expected[i]["type"]) continue;
            const auto miss = Mismatch(actual[next], expected[i], where + "/" + std::to_string(next));
            if (miss.empty()) found = true;
            else if (why.find(": no ") != std::string::npos) why = miss;
        }
        if (!found) return why;
    }
    return "";
}

// Why `actual` does not contain `expected`, or empty when it does.
std::string Mismatch(const json& actual, const json& expected, const std::string& where) {
    if (expected.is_object()) {
        if (!actual.is_object()) return where + ": not an object";
        for (auto& [key, value] : expected.items()) {
            if (!actual.contains(key)) return where + "/" + key + ": missing";
            if (auto why = Mismatch(actual[key], value, where + "/" + key); !why.empty()) return why;
        }
        return "";
    }
    if (expected.is_array()) {
        if (actual.is_array() && IsTypedList(expected)) return TypedMismatch(actual, expected, where);
        if (!actual.is_array() || actual.size() != expected.size()) return where + ": array differs";
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (auto why = Mismatch(actual[i], expected[i], where + "/" + std::to_string(i)); !why.empty()) return why;
        return "";
    }
    if (expected.is_number() && actual.is_number()) {
        return std::abs(actual.get<double>() - expected.get<double>()) < 1e-4 ? "" : where + ": " + actual.dump();
    }
    return actual == expected ? "" : where + ": " + actual.dump();
}

// One run of the game over `steps`, appending its answers.
void PlayRun(const std::vector<const Step*>& steps, const std::string& extraArgs, const TempDir& dir,
             std::vector<std::string>& answers) {
    {
        std::ofstream script(dir / "script.txt");
        for (const Step* step : steps) script << step->command << '\n';
    }
    const std::string command = std::string("'") + LUMIDOLL_BINARY + "' --headless --seed 1 --data-dir '" + (dir / "data") +
                                "' --resources '" + LUMIDOLL_RESOURCE_DIR + "' --script '" + (dir / "script.txt") + "' " +
                                extraArgs + " 2>>'" + (dir / "stderr.txt") + "'";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) throw std::runtime_error("cannot start lumidoll");
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
        } else {
            answers.push_back(std::exchange(line, {}));
        }
    }
    ::pclose(out);
}

std::vector<std::string> Play(const Scenario& scenario, const TempDir& dir) {
    std::vector<std::string> answers;
    std::vector<const Step*> run;
    for (const Step& step : scenario.steps) {
        if (step.command != "restart") {
            run.push_back(&step);
            continue;
        }
        PlayRun(run, scenario.extraArgs, dir, answers);
        run.clear();
        // Only when every command of the run answered, so a short run still shows as one.
        if (answers.size() == static_cast<std::size_t>(&step - scenario.steps.data())) answers.push_back(R"({"ok":true})");
    }
    PlayRun(run, scenario.extraArgs, dir, answers);
    return answers;
}

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(ScenarioFolder))
        if (entry.path().extension() == ".scn") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScenarioExpect, TypedComponentListsSkipOtherTypes) {
    const json answer = json::parse(R"([{"type":"RectTransform"},{"type":"Image","sprite":"a"},{"type":"Button"},
                                        {"type":"Image","sprite":"b"},{"type":"UIArrow","IsUp":true}])");
    struct Case {
        const char* expected;
        bool matches;
    };
    for (const Case& c :
         {Case{R"([{"type":"UIArrow","IsUp":true}])", true}, Case{R"([{"type":"Image","sprite":"a"},{"type":"UIArrow"}])", true},
          Case{R"([{"type":"Image","sprite":"b"}])", true}, Case{R"([{"type":"UIArrow"},{"type":"Image"}])", false},
          Case{R"([{"type":"UIArrow","IsUp":false}])", false}, Case{R"([{"type":"Toggle"}])", false},
          Case{R"([{},{"sprite":"a"},{},{},{"IsUp":true}])", true}, Case{R"([{},{"sprite":"a"}])", false}})
        EXPECT_EQ(Mismatch(answer, json::parse(c.expected)).empty(), c.matches) << c.expected;
}

class ScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenarioTest, Plays) {
    const Scenario scenario = Read(ScenarioFolder / (GetParam() + ".scn"));
    TempDir dir;
    const auto answers = Play(scenario, dir);
    std::ifstream errors(dir / "stderr.txt");
    std::stringstream log;
    log << errors.rdbuf();
    ASSERT_EQ(answers.size(), scenario.steps.size()) << "the game stopped early; its log:\n" << log.str();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const auto& step = scenario.steps[i];
        const json answer = json::parse(answers[i], nullptr, false);
        ASSERT_FALSE(answer.is_discarded()) << "line " << step.line << " answered no JSON: " << answers[i];
        for (auto& expected : step.expects) {
            const auto why = Mismatch(answer, expected);
            EXPECT_TRUE(why.empty()) << GetParam() << ".scn line " << step.line << " `" << step.command << "`" << why
                                     << "\n  answer: " << answers[i];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ScenarioTest, ::testing::ValuesIn(ScenarioNames()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});
}
