/*
 * Moves nodes about the scene tree and keeps each one's cached active state in step with its
 * ancestors. A node's unique_ptr sits in its parent's children or in the world's root list, and
 * reparenting or reordering moves that pointer. Changes of flag or parent end in
 * RefreshActiveInTree, which has the world activate or deactivate the components before it
 * descends. World placement is not cached but composed through the parents on each call.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object's children.
    componentList.clear();
    children.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    // Taken before the move below empties the unique_ptr.
    GameObject* raw = object.get();
    World::Instance().Adopt(std::move(object), parent);
    return raw;
}

void GameObject::Destroy(GameObject* object) { World::Instance().QueueDestroy(object); }
void GameObject::Destroy(Component* component) { World::Instance().QueueDestroy(component); }

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) object->root()->keepAlive = true;
}

GameObject* GameObject::root() {
    GameObject* at = this;
    while (at->parentObject) at = at->parentObject;
    return at;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Meeting this object on the way up from the new parent means the move would close a cycle.
    // The check comes before Detach, so a throw leaves the tree as it was.
    for (GameObject* at = newParent; at; at = at->parentObject)
        if (at == this) throw std::invalid_argument("cannot parent " + name + " under itself");
    // Read before parentObject changes, because WorldMatrix walks the current parents.
    const Affine2D world = WorldMatrix();
    auto& self = World::Instance();
    auto owned = self.Detach(this);
    parentObject = newParent;
    (newParent ? newParent->children : self.rootObjects).push_back(std::move(owned));
    if (worldPositionStays) {
        // Solves parent * local = world. Under a parent at x 10 with scale 2, an unscaled object
        // at world x 14 gets local x 2 and scale 0.5. The z values are kept as they are.
        const Affine2D local = (newParent ? newParent->WorldMatrix().Inverse() : Affine2D{}) * world;
        const Vector2 scale = local.Scale();
        transform.localPosition = {local.tx, local.ty, transform.localPosition.z};
        transform.localRotation = local.RotationDegrees();
        transform.localScale = {scale.x, scale.y, transform.localScale.z};
    }
    RefreshActiveInTree();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("child index " + std::to_string(index) + " of " + name);
    return children[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    // Each turn consumes one part: "a/b" looks for a, then for b among a's children. The first of
    // several children with the same name wins.
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->children)
            if (child->name == part) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, not the object itself.
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

namespace {
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject* object, const std::vector<std::unique_ptr<GameObject>>& roots) {
    auto* parent = object->parent();
    return const_cast<std::vector<std::unique_ptr<GameObject>>&>(parent ? parent->childList() : roots);
}
}

int GameObject::GetSiblingIndex() const {
    auto& siblings = Siblings(const_cast<GameObject*>(this), World::Instance().roots());
    const auto at = std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == this; });
    return static_cast<int>(at - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings(this, World::Instance().roots());
    const int from = GetSiblingIndex();
    // The target counts positions after the removal: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owned));
}

// Any index past the end is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::SetActive(bool active) {
    if (activeFlag == active) return;
    activeFlag = active;
    RefreshActiveInTree();
}

void GameObject::RefreshActiveInTree() {
    const bool now = activeFlag && (parentObject ? parentObject->activeInTree : true);
    // A child's state depends on this value and its own flag, so an unchanged value needs no visit
    // to the subtree.
    if (now == activeInTree) return;
    // Set before the callbacks run, so a nested SetActive compares against the new state.
    activeInTree = now;
    auto& world = World::Instance();
    // Indexes, not iterators: callbacks may add components or children.
    for (std::size_t i = 0; i < componentList.size(); ++i) {
        Component* c = componentList[i].get();
        if (c->IsDestroyPending()) continue;
        if (now) world.Activate(c);
        else world.Deactivate(c);
        if (activeInTree != now) return;  // a callback flipped us back; that call finished the job
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshActiveInTree();
}

Affine2D GameObject::WorldMatrix() const {
    const Affine2D local = transform.LocalMatrix();
    return parentObject ? parentObject->WorldMatrix() * local : local;
}

Vector3 GameObject::position() const {
    const Affine2D world = WorldMatrix();
    // Only x and y are composed through the parents; z is the local one, and SetPosition stores it
    // the same way.
    return {world.tx, world.ty, transform.localPosition.z};
}

void GameObject::SetPosition(Vector3 world) {
    const Vector2 local = parentObject ? parentObject->WorldMatrix().Inverse().Apply(world.xy()) : world.xy();
    transform.localPosition = {local.x, local.y, world.z};
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before activation, which can run component code that asks for its game
    // object.
    raw->owner = this;
    componentList.push_back(std::move(component));
    if (activeInTree) World::Instance().Activate(raw);
    return raw;
}
