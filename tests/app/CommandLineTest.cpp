// The program's options: each is read into its field, a bad one is refused with a message, and
// asking for help prints the usage and succeeds.
#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
// The parser is called directly with good and bad arguments, while the built program is run
// through a shell for what only a process shows, its exit status and its printed text. RunProgram
// gathers both for the last test. The two routes meet in the unknown option, whose parser message
// comes back in the program's output behind a prefix.
TEST(CommandLine, ReadsEachOption) {
    const Options options = ParseCommandLine({"--headless", "--data-dir", "/d", "--resources", "/r", "--seed", "7", "--lang",
                                              "Korean", "--script", "s.txt", "--size", "720x960"});
    EXPECT_FALSE(options.help);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_EQ(options.resourceDir, "/r");
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.language, "Korean");
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.width, 720);
    EXPECT_EQ(options.height, 960);
    for (const char* help : {"--help", "-h"}) EXPECT_TRUE(ParseCommandLine({"--headless", help}).help) << help;
}

TEST(CommandLine, RefusesWhatItCannotRead) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--seed", "seven"}, "--seed needs a number, not \"seven\""},
        {{"--size", "720"}, "--size needs WxH, not \"720\""},
        {{"--size", "0x960"}, "--size needs a positive WxH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        try {
            ParseCommandLine(c.args);
            // Reached only when the parser returns; without it an accepted bad option would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

struct ProgramRun {
    int status;
    std::string out;
};

ProgramRun RunProgram(const std::string& args) {
    // The quotes keep a binary path with spaces as one word, while args is left for the shell to
    // split. Error output joins the same pipe, so one string holds both the complaint and the
    // usage.
    const std::string command = std::string("'") + LUMIDOLL_BINARY + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + command);
    ProgramRun run{0, {}};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    // This is a wait status, not the exit code, so callers check WIFEXITED before WEXITSTATUS.
    run.status = ::pclose(pipe);
    return run;
}

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
    const ProgramRun help = RunProgram("--help");
    ASSERT_TRUE(WIFEXITED(help.status));
    EXPECT_EQ(WEXITSTATUS(help.status), 0);
    EXPECT_EQ(help.out, Usage) << "the usage alone, no complaint before it";

    const ProgramRun wrong = RunProgram("--frobnicate");
    ASSERT_TRUE(WIFEXITED(wrong.status));
    EXPECT_EQ(WEXITSTATUS(wrong.status), 2);
    EXPECT_EQ(wrong.out, std::string("lumidoll: unknown option --frobnicate\n") + Usage);
}
}
