// A weak reference to an object or component: answers whether it still exists after Destroy.
#pragma once

#include "platform/core/Object.h"

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr(target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) life = target->Life();
    }

    T* Get() const { return life.Alive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return life.Alive(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    LifeHandle life;
};
