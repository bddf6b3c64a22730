// Where each engine module finds its state: the members of the running Engine, pointed to here
// while it lives. Each module reaches its own through one accessor (`CoreState::Get()`, ...), so
// every holder is made and destroyed with the engine, in its order, instead of whenever the
// program's statics happen to go. The types stay incomplete, so core names no module above it.
#pragma once

struct CoreState;
struct IoState;
struct RenderState;
struct UiState;
struct InputState;
struct AudioState;
struct ServiceState;

struct EngineSlots {
    static inline CoreState* core = nullptr;
    static inline IoState* io = nullptr;
    static inline RenderState* render = nullptr;
    static inline UiState* ui = nullptr;
    static inline InputState* input = nullptr;
    static inline AudioState* audio = nullptr;
    static inline ServiceState* services = nullptr;

    // A module used with no engine running is a program's mistake: it gets a clear error, not a
    // null dereference.
    template <class State>
    static State& Running(State* slot) {
        if (!slot) [[unlikely]]
            NoEngine();
        return *slot;
    }

    static void Clear() {
        core = nullptr, io = nullptr, render = nullptr, ui = nullptr, input = nullptr, audio = nullptr, services = nullptr;
    }

private:
    [[noreturn]] static void NoEngine();
};
