/*
 * Switches a component on and off through World and runs its coroutines. StartCoroutine takes the
 * first step itself, then stores the routine and registers the component with World; StepRoutines
 * takes the later steps. Stopped routines are only marked while stepping is under way and erased
 * afterwards.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace {
// Shared by all components, so a handle from one does not match a routine of another.
int nextRoutineId = 1;
}

void Component::SetEnabled(bool enabled) {
    if (enabledSelf == enabled) return;
    enabledSelf = enabled;
    // On an inactive object only the flag changes, and World is not told.
    if (!owner->activeInHierarchy() || IsDestroyPending()) return;
    if (enabled) World::Instance().Activate(this);
    else World::Instance().Deactivate(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!enabledState) {
        Debug::LogError("a routine cannot start on inactive " + TypeName() + " of " + owner->name);
        return {};
    }
    try {
        // A routine that finishes in its first step is never stored, and the caller gets an empty
        // handle.
        if (!routine.Step()) return {};
    } catch (const std::exception& e) {
        Debug::LogError(TypeName() + " routine failed: " + e.what());
        return {};
    }
    const int id = nextRoutineId++;
    routines.push_back({id, std::move(routine)});
    World::Instance().AddRoutineOwner(this);
    return {id};
}

void Component::StopCoroutine(RoutineHandle handle) {
    for (auto& slot : routines)
        if (slot.id == handle.id) slot.stopped = true;
    // During stepping the slot must stay, since erasing would shift the indexes StepRoutines is
    // using.
    if (!steppingRoutines) std::erase_if(routines, [](auto& slot) { return slot.stopped; });
}

void Component::StopAllCoroutines() {
    for (auto& slot : routines) slot.stopped = true;
    if (!steppingRoutines) routines.clear();
}

bool Component::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines.begin(), routines.end(), [&](auto& slot) { return slot.id == handle.id && !slot.stopped; });
}

void Component::StepRoutines() {
    steppingRoutines = true;
    // An index and a fresh size() each round, because a routine may start another and so grow the
    // vector; the new one is reached in this pass too.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i].stopped) continue;
        try {
            if (!routines[i].routine.Step()) routines[i].stopped = true;
        } catch (const std::exception& e) {
            // A routine that throws is logged and stopped, and the others still get their step.
            Debug::LogError(TypeName() + " routine failed: " + e.what());
            routines[i].stopped = true;
        } catch (...) {
            Debug::LogError(TypeName() + " routine failed with an unknown exception");
            routines[i].stopped = true;
        }
    }
    steppingRoutines = false;
    std::erase_if(routines, [](auto& slot) { return slot.stopped; });
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // Falls back to the mangled name if demangling fails.
    return status == 0 && readable ? readable.get() : mangled;
}

void Component::Describe(nlohmann::json& out) const { out["enabled"] = enabledSelf; }
