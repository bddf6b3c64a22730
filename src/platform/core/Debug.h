// The debug log: every line goes to standard error and into a capture that tests and the driver read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type;
    std::string message;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // Entries logged since the last call (from any thread).
    static std::vector<LogEntry> TakeCaptured();
    // Tests silence the echo to standard error; the capture still records.
    static void SetEcho(bool echo);
    // Called with every error as it is logged, on the logging thread, however the capture is
    // read: tests fail on the errors they did not claim. Null stops it.
    using ErrorWatcher = void (*)(std::string_view message);
    static void WatchErrors(ErrorWatcher watcher);

private:
    static void Write(LogType type, std::string_view message);
};

const char* ToString(LogType type);
