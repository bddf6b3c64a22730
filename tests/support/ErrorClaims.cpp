#include "support/ErrorClaims.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "support/ProgramEngine.h"

namespace {
std::mutex mutex;
std::vector<std::string> errors;  // logged since the last test ended
std::vector<std::string> claims;  // by the running test

void Record(std::string_view message) {
    std::lock_guard lock(mutex);
    errors.emplace_back(message);
}

bool Claims(const std::vector<std::string>& parts, const std::string& message) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const std::string& part) { return message.find(part) != std::string::npos; });
}

// An error counts for the test that ends next: logged in it, its fixture, or by a thread that
// outlived the test before. Those logged after the last test fail the program.
class ErrorClaimCheck : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override { Debug::WatchErrors(Record); }
    void OnTestEnd(const testing::TestInfo&) override { Judge(); }
    void OnTestProgramEnd(const testing::UnitTest&) override {
        Judge();
        Debug::WatchErrors(nullptr);
    }

    static void Judge() {
        std::vector<std::string> logged, claimed;
        {
            std::lock_guard lock(mutex);
            logged = std::exchange(errors, {});
            claimed = std::exchange(claims, {});
        }
        for (const std::string& part : claimed)
            if (std::none_of(logged.begin(), logged.end(), [&](const std::string& message) { return Claims({part}, message); }))
                ADD_FAILURE() << "no error was logged containing \"" << part << "\"";
        for (const std::string& message : logged)
            if (!Claims(claimed, message))
                ADD_FAILURE() << "an error was logged that the test did not claim with ExpectErrorLogged: " << message;
    }
};
}

void ExpectErrorLogged(std::string part) {
    std::lock_guard lock(mutex);
    claims.push_back(std::move(part));
}

// Every test program's main: GoogleTest and GoogleMock with the claim check, on a bare engine
// that closes before the program's statics go.
int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ErrorClaimCheck);
    ProgramEngine().emplace();
    const int result = RUN_ALL_TESTS();
    ProgramEngine().reset();
    return result;
}
