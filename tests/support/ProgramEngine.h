// Every test program runs on one bare engine, built by its main; a test that runs a full engine
// of its own (the game, the engine's own tests) sets that one aside for as long as it needs.
#pragma once

#include <optional>

#include "platform/engine/Engine.h"

std::optional<Engine>& ProgramEngine();

// Put first among a fixture's members, before the engine it builds.
class ProgramEngineSetAside {
public:
    ProgramEngineSetAside() { ProgramEngine().reset(); }
    ~ProgramEngineSetAside() { ProgramEngine().emplace(); }
    ProgramEngineSetAside(const ProgramEngineSetAside&) = delete;
    ProgramEngineSetAside& operator=(const ProgramEngineSetAside&) = delete;
};
