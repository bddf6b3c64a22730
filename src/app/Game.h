// The program around the world: start-up, the frame loop, the window and the drawing device.
#pragma once

#include "app/CommandLine.h"
#include "platform/engine/Engine.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

class Game {
public:
    static constexpr float FixedStep = 1.0f / 60.0f;
    static constexpr int DefaultWindowWidth = 540, DefaultWindowHeight = 960;

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Opens the window (headless, the engine has the screen) and loads the "Start" scene; the
    // engine built from EngineSettingsOf(options) runs already.
    void Start();
    // One frame: update the world, then end the frame's input.
    void RunFrame(float deltaTime = FixedStep);
    void RunFrames(int count);
    // Draws the current state (headless frames are drawn when asked, for screenshots); false
    // when the screen shows it already, unchanged, and nothing was drawn.
    bool Render();

    // The interactive loop; returns the process exit code.
    int RunWindow();
    // The window one step at a time (the loop, and the test that opens a real window).
    void OpenWindow();
    // Handles pending events, runs a frame and shows it (a frame the screen shows already is
    // not drawn again); false once the window was closed.
    bool WindowFrame(float deltaTime);
    // Whether the last window frame presented a new picture.
    bool presented() const { return presentedLast; }
    void CloseWindow();
    // The open window, null without one.
    SDL_Window* openWindow() const { return window; }

    const Options& options() const { return settings; }

private:
    void HandleEvent(const SDL_Event& event);
    void FitScreenArea();

    Options settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool quitRequested = false;
    bool presentedLast = false;
};

// The engine a run of the game stands on, from its command line.
EngineSettings EngineSettingsOf(const Options& options);

// The resource folder beside the executable (build tree) or under its install prefix.
std::string FindResourceRoot();
