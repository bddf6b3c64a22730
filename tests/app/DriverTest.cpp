// The driver answers every line, good or bad, with one JSON object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Game.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "support/TempDir.h"

namespace {
using nlohmann::json;

Options HeadlessOptions(const std::string& dataDir) {
    Options options;
    options.headless = true;
    options.dataDir = dataDir;
    options.resourceDir = LUMIDOLL_RESOURCE_DIR;
    return options;
}

class DriverTest : public ::testing::Test {
protected:
    TempDir dir;
    Game game{HeadlessOptions(dir.path())};
    Driver driver{game};

    void SetUp() override {
        Debug::SetEcho(false);
        World::Instance().Clear();
        game.Start();
    }
    void TearDown() override { World::Instance().Clear(); }
    json Ask(const std::string& line) { return json::parse(driver.Execute(line)); }
};

TEST_F(DriverTest, BadCommandsAnswerAnErrorAndTheDriverGoesOn) {
    const char* bad[] = {
        "",
        "nonsense",
        "frames",
        "frames -1",
        "frames 1e999",
        "wait abc",
        "clock utc tomorrow",
        "clock offset 9",
        "clock",
        "get",
        "get No/Such/Object",
        "load-scene Nowhere",
        "prefs",
        "prefs set k int x",
        "prefs frob k",
        "find",
        "get \"unclosed",
        "\x01\x02\xff",
    };
    for (const char* line : bad) {
        const json answer = Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    EXPECT_EQ(Ask("scene")["scene"], "Start");
}

TEST_F(DriverTest, CoreCommandsReportWhatTheyDid) {
    EXPECT_EQ(Ask("frames 2")["frame"], 3);
    EXPECT_EQ(Ask("clock utc 2026-01-02T03:04:05Z")["utc"], "2026-01-02T03:04:05Z");
    EXPECT_EQ(Ask("clock advance 60")["utc"], "2026-01-02T03:05:05Z");
    EXPECT_EQ(Ask("load-scene Main")["scene"], "Main");
    EXPECT_EQ(Ask("find Canvas")["paths"], json::array({"Canvas"}));
    EXPECT_EQ(Ask("get **/Canvas")["object"]["activeInHierarchy"], true);
    EXPECT_EQ(Ask("prefs set name string \"two words\"")["ok"], true);
    EXPECT_EQ(Ask("prefs get name")["value"], "two words");
    EXPECT_EQ(Ask("quit")["ok"], true);
    EXPECT_TRUE(driver.quitRequested());
}

TEST(DriverWords, QuotesGroupAndEscape) {
    EXPECT_EQ(SplitCommandLine("a  \"b c\" d\\e \"x\\\"y\""), (std::vector<std::string>{"a", "b c", "d\\e", "x\"y"}));
    EXPECT_EQ(SplitCommandLine("  "), std::vector<std::string>{});
    EXPECT_EQ(SplitCommandLine("\"\""), std::vector<std::string>{""});
    EXPECT_THROW(SplitCommandLine("\"open"), DriverError);
}
}
