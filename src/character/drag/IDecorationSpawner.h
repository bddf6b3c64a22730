// Puts a free-standing decoration on the stage; the drag-and-drop controller implements it and
// registers itself in `Current` while it is alive.
#pragma once

#include <memory>

class Sprite;

class IDecorationSpawner {
public:
    static inline IDecorationSpawner* Current = nullptr;

    virtual ~IDecorationSpawner() = default;
    // `secIndex` is the decoration category's second-level menu index.
    virtual void SpawnDecoration(int secIndex, std::shared_ptr<Sprite> sprite) = 0;
};
