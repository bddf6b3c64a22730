/*
 * Logs two events while the clock is set to a known instant and checks both places they arrive:
 * one JSON line each in analytics.jsonl under the data path, and the list that TakeSent hands
 * over.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/Clock.h"
#include "platform/io/Application.h"
#include "platform/io/Files.h"
#include "support/TempDir.h"

namespace {
TEST(AnalyticsTest, EachEventIsAJsonLineInTheDataFolderAndReachesTheDriverOnce) {
    TempDir dir;
    Application::SetDataPath(dir.path());
    Clock::Set(*Clock::ParseIso8601("2026-12-24T08:00:00Z"));
    // Empties the list first, so the two events counted below can only be this test's.
    Analytics::TakeSent();

    Analytics::LogEvent("sign_in", {{"days", 1}});
    Analytics::LogEvent("sign_in", {{"days", 2}});

    std::istringstream lines(File::ReadAllText(dir.path() + "/analytics.jsonl"));
    std::string line;
    std::vector<nlohmann::json> written;
    while (std::getline(lines, line)) written.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0],
              (nlohmann::json{{"event", "sign_in"}, {"time", "2026-12-24T08:00:00Z"}, {"parameters", {{"days", 1}}}}));
    EXPECT_EQ(written[1]["parameters"]["days"], 2);

    const auto sent = Analytics::TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].name, "sign_in");
    // Taking the events also removes them, so a second call straight after finds none.
    EXPECT_TRUE(Analytics::TakeSent().empty());
    Clock::UseSystem();
}
}  // namespace
