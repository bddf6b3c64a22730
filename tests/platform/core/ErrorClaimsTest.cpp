// Every test program fails a test on an error it did not claim (tests/support/ErrorClaims.h).
// The cases are disabled tests of this program, each run alone in a child process.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/Debug.h"
#include "support/WorldTest.h"

namespace {

// Fails by way of the world instead of a direct LogError: the frame catches the exception and logs
// it as "Update failed: thrown in Update".
class Throws : public Component {
    void Update() override { throw std::runtime_error("thrown in Update"); }
};

// The DISABLED_ prefix keeps these cases out of an ordinary run, where those meant to fail would
// fail the whole program.
TEST(ErrorClaimCases, DISABLED_Unclaimed) { Debug::LogError("disk on fire"); }
TEST(ErrorClaimCases, DISABLED_Claimed) {
    ExpectErrorLogged("on fire");
    Debug::LogError("disk on fire");
}
// A claim may follow its error, so claims are settled when the test ends and not at the moment of
// logging.
TEST(ErrorClaimCases, DISABLED_ClaimedAfterwards) {
    Debug::LogError("disk on fire");
    ExpectErrorLogged("on fire");
}
TEST(ErrorClaimCases, DISABLED_ClaimedButNotLogged) { ExpectErrorLogged("on fire"); }
TEST(ErrorClaimCases, DISABLED_ClaimedAnother) {
    ExpectErrorLogged("flooded");
    Debug::LogError("disk on fire");
}
TEST(ErrorClaimCases, DISABLED_WarningUnclaimed) { Debug::LogWarning("disk nearly full"); }
TEST(ErrorClaimCases, DISABLED_ReadFromTheCapture) {
    Debug::LogError("disk on fire");
    // Taking the captured text is no claim: the error still counts against the test.
    Debug::TakeCaptured();
}
TEST(ErrorClaimCases, DISABLED_OnAnotherThread) {
    // Joined before the test ends, so the error surely falls within this test.
    std::thread([] { Debug::LogError("disk on fire"); }).join();
}
// A suite of its own, since GoogleTest does not let TEST and TEST_F share a suite name.
class ErrorClaimWorld : public WorldTest {};
TEST_F(ErrorClaimWorld, DISABLED_ComponentThrows) {
    GameObject::Create("thrower")->AddComponent<Throws>();
    Frames(1);
}

// Runs one case in a child and returns its output; `passed` tells how it ended.
std::string RunCase(const std::string& name, bool& passed) {
    // /proc/self/exe links to the running program, so the child is this same binary; the filter
    // holds it to one case, which keeps it from running the test below again. Stderr is joined to
    // stdout because the pipe carries stdout alone.
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter='" + name + "' 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) throw std::runtime_error("cannot run " + command);
    std::string text;
    // An int and not a char, so that a byte of 255 is not taken for EOF.
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    // A GoogleTest program exits with 0 when no test failed, and pclose hands that status on.
    passed = ::pclose(out) == 0;
    return text;
}

TEST(ErrorClaims, AnErrorFailsItsTestUnlessTheTestClaimsIt) {
    const struct {
        const char* test;
        const char* failure;  // nullptr: the test passes
    } cases[] = {
        {"ErrorClaimCases.DISABLED_Unclaimed", "did not claim with ExpectErrorLogged: disk on fire"},
        {"ErrorClaimCases.DISABLED_Claimed", nullptr},
        {"ErrorClaimCases.DISABLED_ClaimedAfterwards", nullptr},
        {"ErrorClaimCases.DISABLED_ClaimedButNotLogged", "no error was logged containing \"on fire\""},
        {"ErrorClaimCases.DISABLED_ClaimedAnother", "did not claim with ExpectErrorLogged: disk on fire"},
        {"ErrorClaimCases.DISABLED_WarningUnclaimed", nullptr},
        {"ErrorClaimCases.DISABLED_ReadFromTheCapture", "did not claim with ExpectErrorLogged: disk on fire"},
        {"ErrorClaimCases.DISABLED_OnAnotherThread", "did not claim with ExpectErrorLogged: disk on fire"},
        {"ErrorClaimWorld.DISABLED_ComponentThrows", "did not claim with ExpectErrorLogged: Update failed: thrown in Update"},
    };
    for (const auto& c : cases) {
        bool passed = false;
        const std::string output = RunCase(c.test, passed);
        // The exit status alone could also come from a crash; the FAILED line with the case's name
        // ties the failure to that test.
        const bool failedThatTest = output.find("[  FAILED  ] " + std::string(c.test)) != std::string::npos;
        EXPECT_EQ(passed, !c.failure) << c.test << "\n" << output;
        EXPECT_EQ(failedThatTest, c.failure != nullptr) << c.test << "\n" << output;
        if (c.failure) {
            EXPECT_NE(output.find(c.failure), std::string::npos) << c.test << "\n" << output;
        }
    }
}
}  // namespace
