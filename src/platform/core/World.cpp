/*
 * Runs the frame and takes components through waking, enabling, disabling and destruction.
 * Activate enters a component in the lists that Step and BroadcastFocus walk, and Deactivate
 * overwrites its entries with null instead of erasing them, so callbacks can disable components
 * while a loop runs. CompactLists closes the gaps once the frame's loops are over. Queued
 * destruction, scene changes and Clear all go through Teardown, which runs the callbacks before an
 * object is freed.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/core/CoreState.h"
#include "platform/core/SafeCall.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Timer.h"

World& World::Instance() { return CoreState::Get().world; }

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> all;
    for (auto& root : rootObjects)
        root->ForEachInTree(true, [&](const GameObject& object) { all.push_back(const_cast<GameObject*>(&object)); });
    return all;
}

void World::Step(float deltaTime) {
    Time::deltaTime = deltaTime;
    Time::time += deltaTime;
    ++Time::frameCount;
    // Timers come before Start and Update, so a flag set by a handler is seen by this frame's
    // updates.
    Timer::DeliverDue(Clock::UtcNow());
    // A scene loaded last frame is built first, so that its first drawn frame has run its
    // Start and Update (built after them, it would be drawn once half made up).
    SceneManager::ProcessPending();

    // Components enabled during Start also start this frame; those enabled during Update wait.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        if (c && !c->started && c->enabledState) {
            // Set before the call, so a Start that disables and re-enables its own component does
            // not queue it again.
            c->started = true;
            SafeCall("Start", [c] { c->Start(); });
        }
    }
    // Cleared before the updates, so a component enabled by an Update stays queued and gets its
    // Start at the beginning of the next frame.
    startQueue.clear();
    // Components enabled by an Update join the list after the loop (they update from the next
    // frame on), so the list never moves while it runs and its start is read once.
    updating = true;
    Component* const* updates = updateList.data();
    const std::size_t count = updateList.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = updates[i]) SafeCall("Update", [c] { c->Update(); });
    }
    updating = false;
    // Null entries are appended as well, because the slots given out by Activate count them.
    updateList.insert(updateList.end(), joiningUpdates.begin(), joiningUpdates.end());
    joiningUpdates.clear();
    // The size is read again each round, so an owner added by a routine is stepped in this frame
    // too.
    for (std::size_t i = 0; i < routineOwners.size(); ++i) {
        if (Component* c = routineOwners[i]) c->StepRoutines();
    }
    // Clearing the flag along with the entry lets AddRoutineOwner add the component again later.
    std::erase_if(routineOwners, [](Component* c) {
        if (c && c->routines.empty()) c->hasRoutineSlot = false;
        return !c || !c->hasRoutineSlot;
    });

    DestroyQueued();
    CompactLists();
}

void World::BroadcastFocus(bool hasFocus) {
    // Walks by index because a handler may enable components and so grow the list; those get the
    // call as well.
    for (std::size_t i = 0; i < enabledList.size(); ++i) {
        Component* c = enabledList[i];
        if (c) SafeCall("OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
}

void World::Clear() {
    destroyQueue.clear();
    startQueue.clear();
    while (!rootObjects.empty()) {
        GameObject* root = rootObjects.back().get();
        Teardown(root);
        // Searched for again by pointer, since callbacks during the teardown may have added or
        // removed roots.
        std::erase_if(rootObjects, [root](auto& r) { return r.get() == root; });
    }
    destroyQueue.clear();
    CompactLists();
    Time::deltaTime = 0;
    Time::time = 0;
    Time::frameCount = 0;
    SceneManager::Reset();
}

void World::BeginBuild() {
    // The holder goes on a stack of its own, not among the roots, so builds can nest and
    // AllObjects does not list what is still being built.
    auto holder = std::unique_ptr<GameObject>(new GameObject("(build)"));
    holder->activeFlag = false;
    buildHolders.push_back(std::move(holder));
}

void World::EndBuild(GameObject* parent, bool worldPositionStays) {
    if (buildHolders.empty()) throw std::logic_error("EndBuild without BeginBuild");
    // Taken off the stack before anything is placed, so an object that an Awake adopts without a
    // parent goes to the scene or an outer build, not into this holder.
    auto holder = std::move(buildHolders.back());
    buildHolders.pop_back();
    // The loop relies on SetParent taking each object out of the holder; starting from the front
    // places them in the order they were built.
    while (!holder->children.empty()) {
        GameObject* built = holder->children.front().get();
        built->SetParent(parent, worldPositionStays);
    }
}

void World::AbandonBuild() {
    if (buildHolders.empty()) throw std::logic_error("AbandonBuild without BeginBuild");
    buildHolders.pop_back();
}

void World::DestroySceneRoots() {
    // Collected first, because Detach erases from rootObjects and callbacks may change it.
    std::vector<GameObject*> doomed;
    for (auto& root : rootObjects)
        if (!root->keepAlive) doomed.push_back(root.get());
    for (GameObject* root : doomed) {
        Teardown(root);
        // The returned owner is dropped at once, which frees the object.
        Detach(root);
    }
}

std::vector<std::unique_ptr<GameObject>>& World::ContainerOf(GameObject* parent) {
    if (parent) return parent->children;
    if (!buildHolders.empty()) return buildHolders.back()->children;
    return rootObjects;
}

// Without a parent the object goes to the innermost build holder, or becomes a root if no build is
// open; ContainerOf makes the same choice. The active state is refreshed last, once the parent
// link and the container are both in place.
void World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    if (!parent && !buildHolders.empty()) parent = buildHolders.back().get();
    auto& container = parent ? parent->children : rootObjects;
    raw->parentObject = parent;
    container.push_back(std::move(object));
    raw->RefreshActiveInTree();
}

// Hands ownership to the caller and runs no callbacks; Teardown must come first if the object is
// to be freed.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    auto& container = object->parentObject ? object->parentObject->children : rootObjects;
    auto at = std::find_if(container.begin(), container.end(), [object](auto& o) { return o.get() == object; });
    if (at == container.end()) throw std::logic_error("object is not in its parent: " + object->name);
    auto owned = std::move(*at);
    container.erase(at);
    object->parentObject = nullptr;
    return owned;
}

void World::Activate(Component* c) {
    if (!c->awoken) {
        // Set before the call, so Awake runs once even if it leads back here.
        c->awoken = true;
        SafeCall("Awake", [c] { c->Awake(); });
    }
    // Awake may have disabled or hidden it.
    if (c->enabledSelf && !c->enabledState && c->owner->activeInTree && !c->IsDestroyPending()) {
        c->enabledState = true;
        c->enabledSlot = static_cast<int>(enabledList.size());
        enabledList.push_back(c);
        ++liveEnabled;
        if (c->overridesUpdate) {
            // The slot counts on through both lists: with 5 entries in updateList and 2 joining,
            // the new one gets slot 7, which is joiningUpdates[2] now and updateList[7] after Step
            // appends the joiners.
            c->updateSlot = static_cast<int>(updateList.size() + joiningUpdates.size());
            (updating ? joiningUpdates : updateList).push_back(c);
            ++liveUpdates;
        }
        // All lists are filled before OnEnable runs, so Deactivate can undo them if OnEnable
        // disables the component.
        if (!c->started) startQueue.push_back(c);
        SafeCall("OnEnable", [c] { c->OnEnable(); });
    }
}

void World::Deactivate(Component* c) {
    if (!c->enabledState) return;
    c->enabledState = false;
    // Only nulled, so the slots of the others stay valid until CompactLists.
    enabledList[c->enabledSlot] = nullptr;
    c->enabledSlot = -1;
    --liveEnabled;
    if (c->updateSlot >= 0) {
        const auto slot = static_cast<std::size_t>(c->updateSlot);
        (slot < updateList.size() ? updateList[slot] : joiningUpdates[slot - updateList.size()]) = nullptr;
        c->updateSlot = -1;
        --liveUpdates;
    }
    // The start queue keeps no slots, so the entry is found by search.
    std::replace(startQueue.begin(), startQueue.end(), c, static_cast<Component*>(nullptr));
    c->StopAllCoroutines();
    if (c->hasRoutineSlot) {
        std::replace(routineOwners.begin(), routineOwners.end(), c, static_cast<Component*>(nullptr));
        c->hasRoutineSlot = false;
    }
    SafeCall("OnDisable", [c] { c->OnDisable(); });
}

// A null or already pending object is ignored. The life handle is kept beside the raw pointer to
// tell later whether the object still exists.
void World::QueueDestroy(Object* object) {
    if (!object || object->destroyPending) return;
    object->destroyPending = true;
    destroyQueue.push_back({object, object->Life()});
}

void World::DestroyQueued() {
    // OnDestroy may destroy more; those go in the same end of frame.
    while (!destroyQueue.empty()) {
        // The queue is swapped out, so callbacks append to a fresh one and not to the vector being
        // walked.
        auto batch = std::exchange(destroyQueue, {});
        for (auto& doomed : batch) {
            // Tested before the pointer is used: when a parent and then its child are queued,
            // freeing the parent frees the child too, and the cast would read freed memory.
            if (!doomed.life.Alive()) continue;  // went with an ancestor
            if (auto* object = dynamic_cast<GameObject*>(doomed.object)) {
                Teardown(object);
                Detach(object);
            } else if (auto* component = dynamic_cast<Component*>(doomed.object)) {
                Teardown(component);
                auto& list = component->owner->componentList;
                std::erase_if(list, [component](auto& c) { return c.get() == component; });
            }
        }
    }
}

// Marks the object, then tears down its children and after them its own components. It frees
// nothing; that is left to the caller. The sizes are read again each round because callbacks may
// add to the lists.
void World::Teardown(GameObject* object) {
    object->destroyPending = true;
    for (std::size_t i = 0; i < object->children.size(); ++i) Teardown(object->children[i].get());
    for (std::size_t i = 0; i < object->componentList.size(); ++i) Teardown(object->componentList[i].get());
}

void World::Teardown(Component* c) {
    // Marked first, so Activate will not enable the component again from its OnDisable or
    // OnDestroy.
    c->destroyPending = true;
    Deactivate(c);
    if (c->awoken) {
        // Cleared before the call, so a second teardown does not repeat OnDestroy.
        c->awoken = false;
        SafeCall("OnDestroy", [c] { c->OnDestroy(); });
    }
}

void World::AddRoutineOwner(Component* c) {
    // The flag keeps a component from being listed, and so stepped, twice in a frame.
    if (c->hasRoutineSlot) return;
    c->hasRoutineSlot = true;
    routineOwners.push_back(c);
}

void World::CompactLists() {
    const auto compact = [](std::vector<Component*>& list, std::size_t live, int Component::*slot) {
        // As many live entries as places means no gaps, so most of the work is skipped. Otherwise
        // [A, null, B] with 2 live becomes [A, B], and B's slot changes from 2 to 1. This must not
        // run while a loop walks the lists.
        if (live == list.size()) return;
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
    };
    compact(enabledList, liveEnabled, &Component::enabledSlot);
    compact(updateList, liveUpdates, &Component::updateSlot);
}
