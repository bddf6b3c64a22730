/*
 * Finds scene objects by path pattern and turns them into JSON for the driver. A pattern is split
 * into names, then matched depth first from each root, so results come in hierarchy order and
 * RequireObject takes the first of them.
 */
#include "app/ObjectPaths.h"

#include "app/Driver.h"
#include "platform/core/World.h"

namespace {
// Empty parts are dropped, so "/Canvas//Panel/" gives Canvas and Panel. The parts are views into
// the path, whose text must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        if (const auto part = path.substr(0, slash); !part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return parts;
}

// Needs at to be a valid index into parts. A pattern that ends in "**" finds nothing, as no name
// is left to match.
void Match(GameObject& object, const std::vector<std::string_view>& parts, std::size_t at, std::vector<GameObject*>& found) {
    if (parts[at] == "**") {
        if (at + 1 == parts.size()) return;
        Match(object, parts, at + 1, found);  // zero levels
        // The child is tried with the same "**" again, which lets it take up one more level.
        for (auto& child : object.childList()) Match(*child, parts, at, found);
        return;
    }
    if (object.name != parts[at]) return;
    if (at + 1 == parts.size()) {
        // With two "**" in a pattern the same object can be reached in several ways; it is listed
        // once.
        if (std::find(found.begin(), found.end(), &object) == found.end()) found.push_back(&object);
        return;
    }
    for (auto& child : object.childList()) Match(*child, parts, at + 1, found);
}

nlohmann::json Vec(Vector3 v) { return {v.x, v.y, v.z}; }
}

std::string PathOf(const GameObject& object) {
    return object.parent() ? PathOf(*object.parent()) + "/" + object.name : object.name;
}

std::vector<GameObject*> FindByPath(std::string_view pattern) {
    const auto parts = Split(pattern);
    std::vector<GameObject*> found;
    // Match reads parts[at] unchecked, so a pattern without names has to stop here.
    if (parts.empty()) return found;
    for (auto& root : World::Instance().roots()) Match(*root, parts, 0, found);
    return found;
}

GameObject& RequireObject(std::string_view pattern) {
    const auto found = FindByPath(pattern);
    if (found.empty()) throw DriverError("no object at " + std::string(pattern));
    return *found.front();
}

nlohmann::json DescribeObject(const GameObject& object) {
    nlohmann::json children = nlohmann::json::array();
    for (auto& child : object.childList()) children.push_back(child->name);
    nlohmann::json components = nlohmann::json::array();
    for (auto& component : object.components()) {
        nlohmann::json state = {{"type", component->TypeName()}};
        component->Describe(state);
        components.push_back(std::move(state));
    }
    return {{"path", PathOf(object)},
            {"activeSelf", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"siblingIndex", object.GetSiblingIndex()},
            {"localPosition", Vec(object.transform.localPosition)},
            {"localScale", Vec(object.transform.localScale)},
            {"localRotation", object.transform.localRotation},
            {"position", Vec(object.position())},
            {"children", std::move(children)},
            {"components", std::move(components)}};
}
