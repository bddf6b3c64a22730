// The automation driver: one command per line in, one JSON answer line out.
// An answer is {"ok":true,...} or {"ok":false,"error":"..."}; a bad command never stops it.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/driver/Commands.h"

class Game;

class Driver {
public:
    // Comes with every part's commands, and its own that step the game: frames, wait,
    // load-scene and quit.
    explicit Driver(Game& game);

    std::string Execute(std::string_view line);
    // Reads until "quit" or the end of input; returns the exit code.
    int Run(std::istream& in, std::ostream& out);

    bool quitRequested() const { return quit; }
    const CommandRegistry& commands() const { return registry; }

private:
    void AddFrameCommands();

    Game& running;
    CommandRegistry registry;
    bool quit = false;
};
