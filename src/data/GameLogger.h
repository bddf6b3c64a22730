#pragma once

#include <string>
#include <string_view>

// The game's own diagnostic log, "/game_log.txt" in the data directory: each message goes on
// a new line after "[local date and time]".
class GameLogger {
public:
    static void Log(std::string_view msg);
    // The text appended for `msg` now: "\n[2026-12-22 19:30:04]" + msg.
    static std::string Line(std::string_view msg);
};
