// A weak reference to an object or component: answers whether it still exists after Destroy.
#pragma once

#include <memory>

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr(target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) life = target->LifeToken();
    }

    T* Get() const { return life.expired() ? nullptr : ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !life.expired(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    std::weak_ptr<const bool> life;
};
