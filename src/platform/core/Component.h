// A behaviour attached to a game object. The world calls its life-cycle methods in this order:
// Awake, OnEnable (when its object is first active), Start (once, before its first Update),
// Update (every frame while active and enabled), OnDisable, and OnDestroy (end of the frame
// in which Destroy was called).
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
struct Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return owner; }
    Transform& transform() const;  // inline below, it is on every frame's path

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState; }

    // Runs the routine at once up to its first wait; the rest runs after each frame's Update.
    // An inactive component starts nothing and gets an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

    // The class name as the driver shows it.
    std::string TypeName() const;
    // The visible state the driver's `get` reports; components add their own fields.
    virtual void Describe(nlohmann::json& out) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class GameObject;
    friend class World;

    struct RoutineSlot {
        int id;
        Routine routine;
        bool stopped = false;
    };

    void StepRoutines();

    // Packed: a component is on every frame's path, and a smaller one keeps more in the cache.
    GameObject* owner = nullptr;
    int enabledSlot = -1;  // index in the world's list of enabled components
    int updateSlot = -1;   // index in the world's update list
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool enabledState = false;    // OnEnable called and OnDisable not yet
    bool overridesUpdate = true;  // told by AddComponent; the world calls Update only then
    bool steppingRoutines = false;
    bool hasRoutineSlot = false;  // listed among the world's routine owners
    std::vector<RoutineSlot> routines;
};

// Whether T (or a class between it and Component) declares its own Update. A class that hides
// its Update from derived classes, or cannot be derived from, is taken to have one.
template <class T>
struct UpdateProbe : T {
    static constexpr bool Overrides() {
        if constexpr (requires { &UpdateProbe::Update; })
            return !std::is_same_v<decltype(&UpdateProbe::Update), void (Component::*)()>;
        else return true;
    }
};
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (std::is_final_v<T>) return true;
    else return UpdateProbe<T>::Overrides();
}

#include "platform/core/GameObject.h"

inline Transform& Component::transform() const { return owner->transform; }

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
