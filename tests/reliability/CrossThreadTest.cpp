// Code that other threads reach, run by `make tsan` under ThreadSanitizer as well as here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Debug.h"
#include "support/ErrorClaims.h"

namespace {

// Worker threads log while the main thread takes the capture and flips the echo: every line
// arrives exactly once, and each thread's lines in the order it wrote them.
TEST(CrossThread, DebugLogCapturesEveryLineOfEveryThread) {
    constexpr int Threads = 4;
    constexpr int LinesEach = 500;  // all of them fit the capture, so none may be dropped
    Debug::SetEcho(false);
    Debug::TakeCaptured();
    ExpectErrorLogged(":");  // every third line of every thread, "thread:line"

    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t] {
            for (int line = 0; line < LinesEach; ++line) {
                const std::string text = std::to_string(t) + ":" + std::to_string(line);
                if (line % 3 == 0) Debug::Log(text);
                else if (line % 3 == 1) Debug::LogWarning(text);
                else Debug::LogError(text);
            }
        });
    }
    std::vector<LogEntry> seen;
    for (int take = 0; take < 200; ++take) {
        Debug::SetEcho(false);
        for (auto& entry : Debug::TakeCaptured()) seen.push_back(std::move(entry));
        std::this_thread::yield();
    }
    for (auto& worker : workers) worker.join();
    for (auto& entry : Debug::TakeCaptured()) seen.push_back(std::move(entry));

    std::map<int, int> nextLine;
    for (const auto& entry : seen) {
        const auto colon = entry.message.find(':');
        ASSERT_NE(colon, std::string::npos) << entry.message;
        const int thread = std::stoi(entry.message.substr(0, colon));
        const int line = std::stoi(entry.message.substr(colon + 1));
        EXPECT_EQ(line, nextLine[thread]++) << "thread " << thread;
        EXPECT_EQ(entry.type, line % 3 == 0 ? LogType::Log : line % 3 == 1 ? LogType::Warning : LogType::Error);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Threads * LinesEach));
}

}  // namespace
