#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"

namespace {
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunHeadless(Game& game) {
    Driver driver(game);
    if (game.options().script.empty() || game.options().script == "-") return driver.Run(std::cin, std::cout);
    std::ifstream script(game.options().script);
    if (!script) {
        std::fprintf(stderr, "lumidoll: cannot read script %s\n", game.options().script.c_str());
        return 2;
    }
    return driver.Run(script, std::cout);
}
}

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseCommandLine({argv + 1, argv + argc});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumidoll: %s\n%s", e.what(), Usage);
        return 2;
    }
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "lumidoll: no display found. Run on a desktop, or use --headless to drive the game from a script.\n");
        return 1;
    }
    if (options.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "lumidoll: cannot start video: %s (try --headless)\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    try {
        Game game(options);
        game.Start();
        code = options.headless ? RunHeadless(game) : game.RunWindow();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        std::fprintf(stderr, "lumidoll: %s\n", e.what());
        code = 1;
    }
    World::Instance().Clear();
    Sprite::ReleaseAll();
    AudioClip::ReleaseAll();
    Audio::Close();
    Font::Close();
    SDL_Quit();
    return code;
}
