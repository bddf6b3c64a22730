// The running game: root objects, the frame loop, life-cycle dispatch and deferred destruction.
//
// A frame is: Start for components that have not started, Update for started ones that override
// it (found when each is added, so the many that draw only cost nothing), then their routines, then end of frame: queued
// destructions and a pending scene load. Destroying a subtree tears down children before their parent; each component gets
// OnDisable (if it was enabled) and then OnDestroy (if it had woken).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class World {
public:
    static World& Instance();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return rootObjects; }
    // Every object, depth-first from each root in order, active or not.
    std::vector<GameObject*> AllObjects() const;

    void Step(float deltaTime);
    void BroadcastFocus(bool hasFocus);
    // Destroys every object now (with their callbacks) and resets game time; for tests and restarts.
    void Clear();

    // Objects created between these two calls are built under an inactive holder and wake only
    // when EndBuild places them, so a whole template or scene exists before any Awake runs.
    void BeginBuild();
    void EndBuild(GameObject* parent, bool worldPositionStays);
    // Drops what was built since BeginBuild; none of it ever woke.
    void AbandonBuild();

    // Destroys every root that is not kept across loads, at once.
    void DestroySceneRoots();

    // Enabled components, and those of them the frame calls Update on (they override it).
    std::size_t enabledCount() const { return liveEnabled; }
    std::size_t updateCount() const { return liveUpdates; }

private:
    friend class GameObject;
    friend class Component;

    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> Detach(GameObject* object);
    std::vector<std::unique_ptr<GameObject>>& ContainerOf(GameObject* parent);

    void Activate(Component* component);
    void Deactivate(Component* component);
    void QueueDestroy(Object* object);
    void DestroyQueued();
    void Teardown(GameObject* object);
    void Teardown(Component* component);
    void CompactLists();
    void AddRoutineOwner(Component* component);

    std::vector<std::unique_ptr<GameObject>> rootObjects;
    std::vector<std::unique_ptr<GameObject>> buildHolders;
    std::vector<Component*> enabledList;  // in the order they were enabled; the focus reaches them all
    std::vector<Component*> updateList;
    std::vector<Component*> joiningUpdates;  // enabled during this frame's updates
    bool updating = false;
    std::vector<Component*> startQueue;
    std::vector<Component*> routineOwners;
    std::size_t liveEnabled = 0;
    std::size_t liveUpdates = 0;

    struct Doomed {
        Object* object;
        LifeHandle life;
    };
    std::vector<Doomed> destroyQueue;
};
