// The program's options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;  // print the usage and stop
    bool headless = false;
    std::string dataDir;      // empty: the default private data folder
    std::string resourceDir;  // empty: found beside the executable
    std::optional<std::uint32_t> seed;
    std::string language;       // empty: the system's
    std::string script;         // headless commands; empty or "-": standard input
    int width = 0, height = 0;  // 0: the mode's default size
};

// Throws std::invalid_argument with a message for the user.
Options ParseCommandLine(const std::vector<std::string>& args);
extern const char* const Usage;
