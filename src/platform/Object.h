// Base of everything in the scene tree: a unique instance id and a life token for weak references.
#pragma once

#include <memory>

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never 0.
    int GetInstanceID() const { return instanceId; }
    // Destruction is queued to the end of the frame; this says it has been asked for.
    bool IsDestroyPending() const { return destroyPending; }

    const std::shared_ptr<const bool>& LifeToken() const { return life; }

private:
    friend class World;
    int instanceId;
    bool destroyPending = false;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};
