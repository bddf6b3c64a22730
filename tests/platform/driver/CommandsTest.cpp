// The words of a driver line, its typed arguments, and the table of commands.
#include <gtest/gtest.h>

#include "platform/driver/Commands.h"

namespace {
using nlohmann::json;

TEST(DriverWords, QuotesGroupAndEscape) {
    // Unescaped, the line reads a  "b c" d\e "x\"y". Two spaces separate like one, the backslash
    // before e stays as it is, and the one before a quote inside quotes yields a plain quote.
    EXPECT_EQ(SplitCommandLine("a  \"b c\" d\\e \"x\\\"y\""), (std::vector<std::string>{"a", "b c", "d\\e", "x\"y"}));
    EXPECT_EQ(SplitCommandLine("  "), std::vector<std::string>{});
    // A quoted nothing is still a word, unlike the blank line above.
    EXPECT_EQ(SplitCommandLine("\"\""), std::vector<std::string>{""});
    EXPECT_THROW(SplitCommandLine("\"open"), DriverError);
}

TEST(DriverWords, NumbersOutsideTheirTypeAreErrors) {
    const DriverArgs args{{"12", "1.5", "x", "1e39", "inf", "3000000000"}, ""};
    EXPECT_EQ(args.Int(0, "an int"), 12);
    EXPECT_EQ(args.Float(1, "a float"), 1.5f);
    // Six words are given, so index 6 stands for a missing argument. 1e39 is beyond the largest
    // float, about 3.4e38, and 3000000000 is beyond a 32-bit int, so it is refused only as an int.
    const struct {
        std::size_t index;
        bool asInt;
    } refused[] = {{1, true}, {2, true}, {2, false}, {3, false}, {4, false}, {5, true}, {6, true}, {6, false}};
    for (const auto& word : refused)
        EXPECT_THROW(word.asInt ? args.Int(word.index, "n") : args.Float(word.index, "n"), DriverError) << word.index;
}

TEST(CommandRegistry, FindsWhatWasAddedAndRefusesADoubleClaim) {
    CommandRegistry commands;
    commands.Add("b", [](const DriverArgs& args) { return json{{"words", args.words.size()}}; });
    commands.Add("a", [](const DriverArgs&) { return json::object(); });
    ASSERT_NE(commands.Find("b"), nullptr);
    EXPECT_EQ((*commands.Find("b"))(DriverArgs{{"x", "y"}, "x y"})["words"], 2);
    EXPECT_EQ(commands.Find("c"), nullptr);
    EXPECT_EQ(commands.Find(""), nullptr);
    // Names come back sorted, though b was added first.
    EXPECT_EQ(commands.Names(), (std::vector<std::string>{"a", "b"}));
    // A second part claiming a name would silently replace the first one's command.
    EXPECT_THROW(commands.Add("a", [](const DriverArgs&) { return json::object(); }), std::logic_error);
    // The refused claim left the table as it was.
    EXPECT_EQ(commands.Names().size(), 2u);
}
}  // namespace
