#include "platform/engine/Engine.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioState.h"
#include "platform/core/Clock.h"
#include "platform/core/CoreState.h"
#include "platform/core/EngineSlots.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/io/Application.h"
#include "platform/io/IoState.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderState.h"
#include "platform/render/Sprite.h"
#include "platform/services/AdProvider.h"
#include "platform/services/Clipboard.h"
#include "platform/services/NativeSide.h"
#include "platform/services/ServiceState.h"
#include "platform/ui/UiState.h"
#ifdef __EMSCRIPTEN__
#include "platform/core/FrameTimerService.h"
#include "platform/services/BrowserNativeSide.h"
#else
#include "platform/core/ThreadedTimerService.h"
#include "platform/services/DesktopNativeSide.h"
#endif

// Made in this order, destroyed in the reverse one.
struct Engine::States {
    CoreState core;
    IoState io;
    RenderState render;
    UiState ui;
    InputState input;
    AudioState audio;
    ServiceState services;
};

namespace {
Engine* running = nullptr;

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

Engine::Engine() {
    if (running) throw std::logic_error("an engine is already running");
    states = std::make_unique<States>();
    EngineSlots::core = &states->core;
    EngineSlots::io = &states->io;
    EngineSlots::render = &states->render;
    EngineSlots::ui = &states->ui;
    EngineSlots::input = &states->input;
    EngineSlots::audio = &states->audio;
    EngineSlots::services = &states->services;
    running = this;
}

Engine::Engine(const EngineSettings& settings) : Engine() {
    seed = settings.seed;
    Open(settings);  // the bare engine is whole, so a throw here runs the destructor, which closes
}

// The states die while the slots still point at them: a module's members go before the lower
// modules' that they may reach.
Engine::~Engine() {
    Close();
    states.reset();
    EngineSlots::Clear();
    running = nullptr;
}

void Engine::ResetForTest() {
    World::Instance().Clear();  // first, so each OnDestroy still finds what it reaches
    CoreState& core = CoreState::Get();
    core.prefabs.clear();
    core.scenes.builders.clear();
    Clock::UseSystem();
    core.random.seed(running->seed.value_or(std::random_device{}()));
    UiState::Get().toasts = {};
    Input::Reset();
    InputState& input = InputState::Get();
    input.pinch.RemoveAllListeners();
    input.twist.RemoveAllListeners();
    AudioClip::ReleaseAll();
    Sprite::ReleaseAll();
    Graphics::Close();
    ServiceState& services = ServiceState::Get();
    services.nativeSide.reset();
    services.analytics.clear();
    Clipboard::Install(Clipboard::Own());
}
