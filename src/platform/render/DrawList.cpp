/*
 * Walks the world's active objects into a tree of draw items, sorts it, and turns items into flat
 * lists of sprite draws. The collecting pass composes each matrix from parent to child, starting
 * afresh at each enabled sorting group. Sorting then runs level by level, so what a group holds is
 * never interleaved with items outside it. Flattening multiplies the matrices back together along
 * the way down.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Graphics.h"
#include "platform/render/HdArt.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// `toFrame` is the object's parent's matrix to the frame; a group's root is the frame of what it holds.
void Collect(const GameObject& object, const Affine2D& parentToFrame, std::vector<DrawItem>& into, bool isGroupRoot) {
    if (!object.activeInHierarchy()) return;
    const Affine2D toFrame = isGroupRoot ? Affine2D{} : parentToFrame * object.transform.LocalMatrix();
    if (!isGroupRoot) {
        if (auto* group = object.GetComponent<SortingGroup>(); group && group->enabled()) {
            DrawItem item{SortingLayer::IndexOf(group->sortingLayerName), group->sortingOrder, nullptr, group, toFrame, {}};
            // The same object is walked again as the root of its own frame, so its own renderers
            // join the group. The flag skips the group check, without which this call would repeat
            // forever.
            Collect(object, {}, item.inside, true);
            into.push_back(std::move(item));
            return;
        }
    }
    for (auto& component : object.components())
        if (auto* renderer = dynamic_cast<SpriteRenderer*>(component.get()); renderer && renderer->enabled())
            into.push_back(
                {SortingLayer::IndexOf(renderer->sortingLayerName), renderer->sortingOrder, renderer, nullptr, toFrame, {}});
    for (auto& child : object.childList()) Collect(*child, toFrame, into, false);
}

void Sort(std::vector<DrawItem>& items) {
    // Stable: equal keys draw in tree order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // Layer decides first: layer 1 with order 5 draws before layer 2 with order -3.
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (DrawItem& item : items) Sort(item.inside);
}
}

void SpriteDraw::Draw(const Affine2D& frameToTarget) const {
    Graphics::DrawTexture(*texture, rect, size, pivot, frameToTarget * matrix, color);
}

void DrawItem::Flatten(const Affine2D& toFrame, std::vector<SpriteDraw>& out) const {
    const Affine2D here = toFrame * matrix;
    if (group) {
        for (const DrawItem& item : inside) item.Flatten(here, out);
        return;
    }
    const auto draw = [&](const Sprite* sprite) {
        if (!sprite || !sprite->texture) return;
        // The texture pointer is not owning, so the list must not outlive the sprites' textures.
        out.push_back({sprite->texture.get(), sprite->texture->revision(), sprite->rect, sprite->bounds(), sprite->pivot,
                       renderer->color, here});
    };
    // Strips replace the sprite's own picture, and all share the item's matrix and tint.
    if (const HdArt::Strips* strips = HdArt::StripsOf(renderer->sprite.get()))
        for (const auto& strip : *strips) draw(strip.get());
    else draw(renderer->sprite.get());
}

std::vector<DrawItem> DrawList::Collect() {
    std::vector<DrawItem> items;
    // The leading :: reaches the helper above, which this function's own name hides.
    for (auto& root : World::Instance().roots()) ::Collect(*root, {}, items, false);
    Sort(items);
    return items;
}
