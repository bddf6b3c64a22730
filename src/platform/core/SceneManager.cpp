/*
 * Keeps scene builders by name and swaps the active scene in two stages: a load request only fills
 * the single pending slot in CoreState, and ProcessPending later destroys the old scene's roots
 * and runs the new builder. A newer request replaces one that still waits.
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

#include "platform/core/CoreState.h"
#include "platform/core/Debug.h"
#include "platform/core/SafeCall.h"
#include "platform/core/World.h"

namespace {
SceneState& State() { return CoreState::Get().scenes; }

void Build(const std::string& name) {
    auto& state = State();
    World::Instance().DestroySceneRoots();
    state.active = name;
    World::Instance().BeginBuild();
    // SafeCall catches what the builder throws, so EndBuild still runs and places whatever was
    // made by then.
    SafeCall(("building scene " + name).c_str(), state.builders.find(name)->second);
    World::Instance().EndBuild(nullptr, false);
}
}

void SceneManager::Register(std::string name, Builder build) { State().builders[std::move(name)] = std::move(build); }

bool SceneManager::Exists(std::string_view name) { return State().builders.contains(name); }

// Progress of 0.9 makes ProcessPending skip its frame of waiting, so its next call builds the
// scene.
void SceneManager::LoadScene(std::string_view name) { LoadSceneAsync(name)->progress = 0.9f; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!Exists(name)) throw std::invalid_argument("no scene named " + std::string(name));
    auto& state = State();
    if (state.pending) Debug::LogWarning("scene load of " + state.pending->name + " replaced by " + std::string(name));
    auto operation = std::make_shared<AsyncOperation>();
    state.pending = std::make_unique<PendingLoad>(PendingLoad{std::string(name), operation});
    return operation;
}

const std::string& SceneManager::ActiveSceneName() { return State().active; }

void SceneManager::ProcessPending() {
    auto& state = State();
    if (!state.pending) return;
    // A background load shows progress for a frame before it swaps the scene.
    if (!state.pending->waitedAFrame && state.pending->operation->progress < 0.9f) {
        state.pending->waitedAFrame = true;
        state.pending->operation->progress = 0.9f;
        return;
    }
    // Emptying the slot before the build lets a builder request another scene, which then waits
    // for the next call.
    auto load = std::move(state.pending);
    Build(load->name);
    load->operation->progress = 1;
    load->operation->isDone = true;
}

void SceneManager::Reset() {
    State().active.clear();
    State().pending.reset();
}
