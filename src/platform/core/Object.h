// Base of everything in the scene tree: a unique instance id and a liveness handle for weak
// references. Handles are generation-checked slots rather than shared counters, so an object
// costs no allocation of its own beyond itself.
#pragma once

#include <cstdint>

// Names one object for as long as it lives; afterwards it answers "gone" forever.
struct LifeHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool Alive() const;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never 0.
    int GetInstanceID() const { return instanceId; }
    // Destruction is queued to the end of the frame; this says it has been asked for.
    bool IsDestroyPending() const { return destroyPending; }

    LifeHandle Life() const { return life; }

private:
    friend class World;
    int instanceId;
    bool destroyPending = false;
    LifeHandle life;
};
