#include "platform/render/SortingGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// One sortable item: a renderer, or a sorting group holding its own sorted items.
struct Item {
    int layer = 0;
    int order = 0;
    SpriteRenderer* renderer = nullptr;
    std::vector<Item> inside;
};

void Collect(const GameObject& object, std::vector<Item>& into, bool isGroupRoot) {
    if (!object.activeInHierarchy()) return;
    if (!isGroupRoot) {
        if (auto* group = object.GetComponent<SortingGroup>(); group && group->enabled()) {
            Item item{SortingLayer::IndexOf(group->sortingLayerName), group->sortingOrder, nullptr, {}};
            Collect(object, item.inside, true);
            into.push_back(std::move(item));
            return;
        }
    }
    for (auto& component : object.components())
        if (auto* renderer = dynamic_cast<SpriteRenderer*>(component.get()); renderer && renderer->enabled())
            into.push_back({SortingLayer::IndexOf(renderer->sortingLayerName), renderer->sortingOrder, renderer, {}});
    for (auto& child : object.childList()) Collect(*child, into, false);
}

void Flatten(std::vector<Item>& items, std::vector<SpriteRenderer*>& out) {
    // Stable: equal keys draw in tree order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; });
    for (auto& item : items) {
        if (item.renderer) out.push_back(item.renderer);
        else Flatten(item.inside, out);
    }
}
}

std::vector<SpriteRenderer*> SortingGroup::DrawOrder() {
    std::vector<Item> items;
    for (auto& root : World::Instance().roots()) Collect(*root, items, false);
    std::vector<SpriteRenderer*> out;
    Flatten(items, out);
    return out;
}

void SortingGroup::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["sortingLayerName"] = sortingLayerName;
    out["sortingOrder"] = sortingOrder;
}
