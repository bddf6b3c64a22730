// A node of the scene tree: a name, an active flag, a transform, ordered children and components.
// A game object owns its children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Component;

class GameObject : public Object {
public:
    std::string name;
    Transform transform;

    // A new active object under `parent`, or a root of the current scene when there is none.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Queues the object (and its subtree) or a component for destruction at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (or the root above it) alive when another scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    GameObject* parent() const { return parentObject; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    GameObject* root();

    int childCount() const { return static_cast<int>(children.size()); }
    GameObject* GetChild(int index) const;
    // The descendant at "a/b/c", or null.
    GameObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool active);

    // World placement composed through the parents.
    Affine2D WorldMatrix() const;
    Vector3 position() const;
    void SetPosition(Vector3 world);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Depth-first, this object first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    const std::vector<std::unique_ptr<GameObject>>& childList() const { return children; }
    bool keepAcrossLoads() const { return keepAlive; }

    ~GameObject() override;

private:
    friend class World;
    explicit GameObject(std::string objectName) : name(std::move(objectName)) {}

    Component* Attach(std::unique_ptr<Component> component);
    void RefreshActiveInTree();
    template <class F>
    void ForEachInTree(bool includeInactive, F&& visit) const;

    GameObject* parentObject = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> componentList;
    bool activeFlag = true;
    bool activeInTree = false;
    bool keepAlive = false;
};

#include "platform/core/Component.h"

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->overridesUpdate = OverridesUpdate<T>();
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : componentList)
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& c : componentList)
        if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
    return found;
}

template <class F>
void GameObject::ForEachInTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInTree) return;
    visit(*this);
    for (auto& child : children) child->ForEachInTree(includeInactive, visit);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachInTree(includeInactive, [&](const GameObject& object) {
        auto more = object.GetComponents<T>();
        found.insert(found.end(), more.begin(), more.end());
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (auto* own = GetComponent<T>(); own && (includeInactive || activeInTree)) return own;
    for (auto& child : children)
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parentObject)
        if (auto* found = at->GetComponent<T>()) return found;
    return nullptr;
}
