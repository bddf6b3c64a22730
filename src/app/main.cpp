#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <memory>
#endif
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/io/BrowserStorage.h"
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

#ifdef __EMSCRIPTEN__
// The page's engine and game. The browser owns the loop, so they outlive main.
struct PageRun {
    explicit PageRun(Options options) : engine(EngineSettingsOf(options)), game(std::move(options)) {}
    Engine engine;
    Game game;
};

std::unique_ptr<PageRun>& Page() {
    static std::unique_ptr<PageRun> run;
    return run;
}

Game* PageGame() { return Page() ? &Page()->game : nullptr; }

// A game that cannot go on says why on the page, not only in the console.
void ReportInPage(const std::exception& e) {
    Debug::LogError(e.what());
    std::fprintf(stderr, "lumidoll: %s\n", e.what());
    EM_ASM(lumidollPage.say('The game stopped: ' + UTF8ToString($0)), e.what());
}

// One frame per animation frame; a step longer than 0.1 s (a hidden tab) is cut short.
void BrowserFrame() {
    static double last = emscripten_get_now();
    const double now = emscripten_get_now();
    const float elapsed = static_cast<float>(std::min((now - last) / 1000.0, 0.1));
    last = now;
    try {
        PageGame()->WindowFrame(elapsed);
    } catch (const std::exception& e) {
        ReportInPage(e);
        emscripten_cancel_main_loop();
    }
}

int RunInBrowser(Options options) {
    // The page mounted IndexedDB here and loaded it before main.
    if (options.dataDir.empty()) options.dataDir = BrowserStorage::DataFolder;
    BrowserStorage::Install();
    try {
        Page() = std::make_unique<PageRun>(std::move(options));
        PageGame()->Start();
    } catch (const std::exception& e) {
        ReportInPage(e);
        return 1;
    }
    emscripten_set_main_loop(BrowserFrame, 0, 0);
    return 0;
}
#endif
}

#ifdef __EMSCRIPTEN__
// The page's automation: one driver line in, its JSON answer out (valid until the next call).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumidoll_driver(const char* line) {
    static std::string answer;
    static std::unique_ptr<Driver> driver;
    if (!PageGame()) return R"({"ok":false,"error":"the game has not started"})";
    if (!driver) driver = std::make_unique<Driver>(*PageGame());
    answer = driver->Execute(line);
    return answer.c_str();
}

// A wardrobe picture the page fetched now stands where its stand-in was (resource path, no extension).
extern "C" EMSCRIPTEN_KEEPALIVE void lumidoll_picture_arrived(const char* path) {
    if (PageGame()) Sprite::Reload(path);
}

// The page going out of sight is the app going to the background (and coming back).
extern "C" EMSCRIPTEN_KEEPALIVE void lumidoll_focus(int focused) {
    if (PageGame()) World::Instance().BroadcastFocus(focused != 0);
}
#endif

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseCommandLine({argv + 1, argv + argc});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumidoll: %s\n%s", e.what(), Usage);
        return 2;
    }
    if (options.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    return RunInBrowser(std::move(options));
#endif
    if (!options.headless && !HasDisplay()) {
        std::fprintf(stderr,
                     "lumidoll: no display found. Run on a desktop, or use --headless to drive the game from a script.\n");
        return 1;
    }
    try {
        Engine engine(EngineSettingsOf(options));
        Game game(options);
        game.Start();
        return options.headless ? RunHeadless(game) : game.RunWindow();
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
        std::fprintf(stderr, "lumidoll: %s\n", e.what());
        return 1;
    }
}
