#include "data/GameLogger.h"

#include <cstdio>
#include <fstream>

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/io/Application.h"

namespace {
// In the data directory of the moment: it is chosen once at start-up, and each test has its own.
std::string LogPath() { return Application::persistentDataPath() + "/game_log.txt"; }
}  // namespace

std::string GameLogger::Line(std::string_view msg) {
    LocalTime now = Clock::LocalNow();
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return "\n[" + std::string(stamp) + "]" + std::string(msg);
}

void GameLogger::Log(std::string_view msg) {
    std::ofstream out(LogPath(), std::ios::app | std::ios::binary);
    // A log that cannot be written must not stop the game.
    if (!(out << Line(msg)).flush()) Debug::LogWarning("cannot append to " + LogPath());
}
