// The engine's run: it owns every module's state (the world, clock, timers, screen, input,
// sound, services), opens them in one fixed order, lowest module first, and closes them in the
// reverse order with the world cleared first, so every component's OnDestroy runs while the
// timers, the store, sound, pictures and services it may touch are still there. One engine lives
// at a time; each main builds it before the game and drops it after.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct EngineSettings {
    // SDL's off-screen video and dummy audio, a scripted advertising SDK and a native side that
    // stays on the machine.
    bool headless = false;
    int width = 0, height = 0;  // the headless screen; 0 is 1080 x 1920
    std::string dataDir;        // empty: the platform's own
    std::string resourceDir;
    std::optional<std::uint32_t> seed;
};

class Engine {
public:
    // Every module's state with nothing opened: what tools, benchmarks and test programs run on,
    // opening only what they use. Throws when another engine lives.
    Engine();
    // Throws when a holder cannot open (no resource folder, no video) or another engine lives.
    explicit Engine(const EngineSettings& settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // What a test case starts and ends with, whatever the case before left: an empty world, no
    // templates or scenes, the system clock, no input, no screen, no native side and the game's
    // own clipboard.
    static void ResetForTest();

private:
    struct States;
    std::unique_ptr<States> states;
    std::optional<std::uint32_t> seed;
};
