#include "app/Game.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "app/Scenes.h"
#include "localisation/LocialManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Frame.h"

namespace fs = std::filesystem;

namespace {
// The game lays itself out for any portrait screen from 9:21 (the tallest phones) to 3:4 (a
// tablet); a window beyond those shows the nearest of them between bands.
constexpr int TallestWidth = 9, TallestHeight = 21;
constexpr int WidestWidth = 3, WidestHeight = 4;

KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_y: return KeyCode::Y;
        case SDLK_z: return KeyCode::Z;
        case SDLK_F11: return KeyCode::F11;
        default: return KeyCode::Other;
    }
}
}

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

EngineSettings EngineSettingsOf(const Options& options) {
    EngineSettings engine;
    engine.headless = options.headless;
    engine.width = options.width;
    engine.height = options.height;
    engine.dataDir = options.dataDir;
    engine.resourceDir = options.resourceDir.empty() ? FindResourceRoot() : options.resourceDir;
    engine.seed = options.seed;
    return engine;
}

Game::Game(Options options) : settings(std::move(options)) {}

Game::~Game() { CloseWindow(); }

void Game::Start() {
    if (!settings.language.empty()) LocialManager::OverridePhoneLanguage(settings.language);
    if (!settings.headless) OpenWindow();
    RegisterScenes();
    SceneManager::LoadScene("Start");
    RunFrame(0);
}

void Game::RunFrame(float deltaTime) {
    World::Instance().Step(deltaTime);
    Input::EndFrame();
}

void Game::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

bool Game::Render() { return Frame::Render(); }

void Game::OpenWindow() {
    if (window) return;
    window = SDL_CreateWindow(
        "Lumidoll", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width ? settings.width : DefaultWindowWidth,
        settings.height ? settings.height : DefaultWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    Graphics::Attach(renderer);
    FitScreenArea();
    quitRequested = false;
}

void Game::CloseWindow() {
    if (!window) return;
    Graphics::Close();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
}

// The whole drawable (high-DPI pixels, not window points) while its shape is between 9:21 and
// 3:4, else the largest area of the nearest of those, centred. Run every frame, so the game
// follows a resized window or page at once.
void Game::FitScreenArea() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    int areaWidth = width, areaHeight = height;
    if (width * TallestHeight < height * TallestWidth) areaHeight = width * TallestHeight / TallestWidth;
    else if (width * WidestHeight > height * WidestWidth) areaWidth = height * WidestWidth / WidestHeight;
    Graphics::SetScreenArea((width - areaWidth) / 2, (height - areaHeight) / 2, areaWidth, areaHeight);
}

void Game::HandleEvent(const SDL_Event& event) {
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    // Drawable pixels to the game's screen pixels: y up from the bottom of the letterboxed area.
    const auto fromPixels = [&](float x, float y) {
        const int areaX = (pixelsW - Screen::width) / 2, areaY = (pixelsH - Screen::height) / 2;
        return Vector2{x - areaX, Screen::height - (y - areaY)};
    };
    const auto toScreen = [&](float windowX, float windowY) {
        return fromPixels(windowX * pixelsW / pointsW, windowY * pixelsH / pointsH);
    };
    switch (event.type) {
        case SDL_QUIT: quitRequested = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Instance().BroadcastFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Instance().BroadcastFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreenArea();
            // What the window showed may be gone once it was covered or hidden.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                Graphics::RedrawNextFrame();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Input::PointerDown(Input::MousePointerId, toScreen(event.button.x, event.button.y));
            else Input::PointerUp(Input::MousePointerId, toScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(Input::MousePointerId, toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            // SDL's renderer has already made the position relative to its viewport of the moment
            // (the letterboxed area while a frame is shown), not to the window.
            SDL_Rect viewport{0, 0, pixelsW, pixelsH};
            SDL_RenderGetViewport(renderer, &viewport);
            const Vector2 at = fromPixels(viewport.x + event.tfinger.x * viewport.w, viewport.y + event.tfinger.y * viewport.h);
            if (event.type == SDL_FINGERDOWN) Input::PointerDown(id, at);
            else if (event.type == SDL_FINGERMOTION) Input::PointerMove(id, at);
            else Input::PointerUp(id, at);
            break;
        }
        case SDL_MOUSEWHEEL: Input::Wheel(event.wheel.preciseY, (SDL_GetModState() & KMOD_SHIFT) != 0); break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            Input::KeyDown(KeyOf(event.key.keysym.sym));
            break;
        case SDL_KEYUP: Input::KeyUp(KeyOf(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: Input::TypeText(event.text.text); break;
        default: break;
    }
}

bool Game::WindowFrame(float deltaTime) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (quitRequested) return false;
    FitScreenArea();
    RunFrame(deltaTime);
    presentedLast = Render();
    if (presentedLast) Graphics::Present();
    return true;
}

int Game::RunWindow() {
    OpenWindow();
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (true) {
        const auto now = clock::now();
        // A long stall (a dragged window) must not turn into one giant step.
        const float elapsed = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        if (!WindowFrame(elapsed)) break;
        // A frame presented waits for the display; one not drawn waits out the rest of a frame
        // here, or until input comes, rather than spinning.
        if (!presented()) {
            const auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(now + std::chrono::microseconds(16667) - clock::now());
            if (rest.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(rest.count()));
        }
    }
    CloseWindow();
    return 0;
}
