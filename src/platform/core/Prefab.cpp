/*
 * Builds object trees from registered functions, running each one between the world's BeginBuild
 * and EndBuild.
 */
#include "platform/core/Prefab.h"

#include <stdexcept>

#include "platform/core/CoreState.h"
#include "platform/core/World.h"

namespace {
auto& Builders() { return CoreState::Get().prefabs; }
}

void Prefab::Register(std::string path, Builder build) { Builders()[std::move(path)] = std::move(build); }

bool Prefab::Exists(std::string_view path) { return Builders().contains(path); }

GameObject* Prefab::Instantiate(std::string_view path, GameObject* parent, bool worldPositionStays) {
    const auto found = Builders().find(path);
    if (found == Builders().end()) throw std::invalid_argument("no object template at " + std::string(path));
    const auto slash = path.rfind('/');
    auto& world = World::Instance();
    world.BeginBuild();
    // Created without a parent; the parent and the placement flag are handed to EndBuild once the
    // builder has filled the tree.
    GameObject* root = GameObject::Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    try {
        found->second(*root);
    } catch (...) {
        // A throwing builder skips EndBuild, so the build is abandoned before the exception goes
        // on.
        world.AbandonBuild();
        throw;
    }
    world.EndBuild(parent, worldPositionStays);
    return root;
}
