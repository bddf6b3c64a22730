#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

// One live instance of a component class on demand: the stored one while its object exists,
// else any in the loaded scene, else a new object "Singleton of <class>" carrying one.
// The object is not kept across scene loads.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (T* stored = instance.Get()) return stored;
        instance = FindInScene();
        if (!instance) instance = Create();
        return instance.Get();
    }

private:
    static T* FindInScene() {
        for (GameObject* object : World::Instance().AllObjects())
            if (T* found = object->GetComponent<T>(); found && !found->IsDestroyPending()) return found;
        return nullptr;
    }

    static T* Create() {
        GameObject* object = GameObject::Create("Singleton of ");
        T* component = object->AddComponent<T>();
        object->name += component->TypeName();
        return component;
    }

    static inline Ref<T> instance;
};
