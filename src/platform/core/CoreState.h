// What the core module keeps while the engine runs. Members are made in this order and die in
// the reverse one: the world before the scenes and templates that built it, and the timer
// service, whose worker may still be raising a timer, only after the world.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/EngineSlots.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TimerService.h"
#include "platform/core/World.h"

// The game's wall clock: the system's unless a test or the driver set it.
struct ClockState {
    bool manual = false;
    UtcTime base{};
    double gameTimeAtSet = 0.0;
    std::optional<std::chrono::minutes> offset;
};

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    bool waitedAFrame = false;
};

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::unique_ptr<PendingLoad> pending;
};

struct CoreState {
    static CoreState& Get() { return EngineSlots::Running(EngineSlots::core); }

    ClockState clock;
    std::mt19937 random{std::random_device{}()};
    std::unique_ptr<TimerService> timers;  // made on first use unless the engine installed one
    std::map<std::string, Prefab::Builder, std::less<>> prefabs;
    SceneState scenes;
    World world;
};
