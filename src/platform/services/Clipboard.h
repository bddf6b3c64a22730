// The text clipboard the player copies to and pastes from. Until a run installs the system's
// (SDL's on the desktop), it is the game's own, which the headless driver and the tests use.
#pragma once

#include <functional>
#include <optional>
#include <string>

class Clipboard {
public:
    struct Backend {
        std::function<bool(const std::string&)> set;
        // None when the clipboard cannot be read.
        std::function<std::optional<std::string>()> get;
    };

    static void Install(Backend backend);
    // The system clipboard through SDL, whose video must be running.
    static Backend Sdl();
    // True when the text reached the clipboard.
    static bool SetText(const std::string& text);
    static std::optional<std::string> GetText();
};
