// The text clipboard the player copies to and pastes from. Until a run installs the system's
// (SDL's on the desktop, the page's in the browser), it is the game's own, which the headless
// driver and the tests use. A browser answers later (it may ask the player first), so both ways
// end in a callback; the desktop and the game's own call it at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

class Clipboard {
public:
    // True when the text reached the clipboard.
    using Written = std::function<void(bool copied)>;
    // The clipboard's text, or none when it cannot be read (the browser refused).
    using Read = std::function<void(std::optional<std::string> text)>;

    struct Backend {
        std::function<void(const std::string&, Written)> set;
        std::function<void(Read)> get;
    };

    static void Install(Backend backend);
    // The game's own, empty: the default.
    static Backend Own();
    // The system clipboard through SDL, whose video must be running.
    static Backend Sdl();
    // The page's navigator.clipboard (built only by the web preset).
    static Backend Browser();
    static void SetText(const std::string& text, Written done);
    static void GetText(Read done);
};
