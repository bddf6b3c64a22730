#include "app/Game.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "localisation/LocialManager.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "scenes/Scenes.h"

namespace fs = std::filesystem;

std::string FindResourceRoot() {
    std::string base = ".";
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    for (const fs::path& candidate : {fs::path(base) / "resources", fs::path(base) / ".." / "share" / "lumidoll" / "resources"}) {
        if (fs::is_directory(candidate)) return fs::weakly_canonical(candidate).string();
    }
    throw std::runtime_error("cannot find the game's resources beside " + base + "; pass --resources DIR");
}

Game::Game(Options options) : settings(std::move(options)) {}

void Game::Start() {
    if (!settings.dataDir.empty()) Application::SetDataPath(settings.dataDir);
    Resources::SetRoot(settings.resourceDir.empty() ? FindResourceRoot() : settings.resourceDir);
    if (!fs::is_directory(Resources::Root())) throw std::runtime_error("resource folder " + Resources::Root() + " does not exist");
    if (settings.seed) Random::InitState(*settings.seed);
    if (!settings.language.empty()) LocialManager::OverridePhoneLanguage(settings.language);
    if (settings.headless) {
        Screen::width = settings.width ? settings.width : 1080;
        Screen::height = settings.height ? settings.height : 1920;
    }
    PlayerPrefs::Open(Application::persistentDataPath() + "/prefs.sqlite");
    RegisterScenes();
    SceneManager::LoadScene("Start");
    RunFrame(0);
}

void Game::RunFrame(float deltaTime) { World::Instance().Step(deltaTime); }

void Game::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

int Game::RunWindow() {
    SDL_Window* window = SDL_CreateWindow("Lumidoll", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width ? settings.width : 540, settings.height ? settings.height : 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    bool running = true;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Instance().BroadcastFocus(true);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Instance().BroadcastFocus(false);
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
                const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
        }
        const auto now = clock::now();
        // A long stall (a dragged window) must not turn into one giant step.
        const float elapsed = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        SDL_GetRendererOutputSize(renderer, &Screen::width, &Screen::height);
        RunFrame(elapsed);
        SDL_SetRenderDrawColor(renderer, 0xfb, 0xe4, 0xec, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    World::Instance().Clear();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}
