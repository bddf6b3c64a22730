#include "platform/engine/Engine.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/services/AdProvider.h"
#include "platform/services/Clipboard.h"
#include "platform/services/NativeSide.h"
#ifdef __EMSCRIPTEN__
#include "platform/core/FrameTimerService.h"
#include "platform/services/BrowserNativeSide.h"
#else
#include "platform/core/ThreadedTimerService.h"
#include "platform/services/DesktopNativeSide.h"
#endif

namespace {
bool live = false;

// Each step opens what the steps after it may use.
void Open(const EngineSettings& settings) {
#ifdef __EMSCRIPTEN__
    // The page has no threads (any static host serves it): the frame raises the timers' events,
    // and with them the advertising stand-in's.
    TimerService::Install(std::make_unique<FrameTimerService>());
#else
    TimerService::Install(std::make_unique<ThreadedTimerService>());
#endif
    if (settings.seed) Random::InitState(*settings.seed);

    if (!settings.dataDir.empty()) Application::SetDataPath(settings.dataDir);
    if (!settings.resourceDir.empty()) Resources::SetRoot(settings.resourceDir);
    if (!std::filesystem::is_directory(Resources::Root()))
        throw std::runtime_error("resource folder " + Resources::Root() + " does not exist");
    PlayerPrefs::Open(Application::persistentDataPath() + "/prefs.sqlite");

    if (settings.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    // The screen exists before the first scene wakes, so its components see the real size; a
    // window is the game's to open.
    if (settings.headless)
        Graphics::OpenHeadless(settings.width ? settings.width : 1080, settings.height ? settings.height : 1920);
    Font::Open();
    Input::Reset();
    Audio::Open();

#ifdef __EMSCRIPTEN__
    BrowserNativeSide::InstallForThisRun();
    Clipboard::Install(Clipboard::Browser());
#else
    DesktopNativeSide::InstallForThisRun(settings.headless);
    if (!settings.headless) Clipboard::Install(Clipboard::Sdl());
#endif
    AdProvider::InstallForThisRun(settings.headless);
}

// The reverse order, the world first; each step is harmless when its part never opened, so a
// run that failed half-way closes the same way.
void Close() {
    World::Instance().Clear();
    AdProvider::Install(nullptr);
    NativeSide::Install(nullptr);
    Clipboard::Install(Clipboard::Own());  // SDL's needs the video that closes below
    AudioClip::ReleaseAll();
    Audio::Close();
    Input::Reset();
    Sprite::ReleaseAll();  // before the device its textures belong to
    Graphics::Close();
    Font::Close();
    SDL_Quit();
    PlayerPrefs::Close();
    TimerService::Install(nullptr);  // joins the worker, now that no timer is left
}
}  // namespace

Engine::Engine(const EngineSettings& settings) {
    if (live) throw std::logic_error("an engine is already running");
    try {
        Open(settings);
    } catch (...) {
        Close();
        throw;
    }
    live = true;
}

Engine::~Engine() {
    Close();
    live = false;
}

void Engine::ResetForTest() {
    World::Instance().Clear();
    Input::Reset();
    Graphics::Close();
    NativeSide::Install(nullptr);
    Clipboard::Install(Clipboard::Own());
}
