/*
 * Draws the world from the ordered items that DrawList::Collect gives. A plain item is flattened
 * into sprites and drawn at once; a group gathers the sprites inside it and draws them under its
 * own matrix, through its kept drawing or one by one.
 */
#include "platform/render/SortingGroup.h"

#include <nlohmann/json.hpp>

#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Goes depth first, so a group's renderers stay together at the group's place in the order.
void Flatten(const std::vector<DrawItem>& items, std::vector<SpriteRenderer*>& out) {
    for (const DrawItem& item : items) {
        if (item.renderer) out.push_back(item.renderer);
        else Flatten(item.inside, out);
    }
}
}

std::vector<SpriteRenderer*> SortingGroup::DrawOrder() {
    std::vector<SpriteRenderer*> out;
    Flatten(DrawList::Collect(), out);
    return out;
}

void SortingGroup::DrawWorld(const Affine2D& worldToTarget) {
    std::vector<SpriteDraw> sprites;
    for (const DrawItem& item : DrawList::Collect()) {
        if (item.group) {
            item.group->Draw(item, worldToTarget);
            continue;
        }
        sprites.clear();
        item.Flatten({}, sprites);
        for (const SpriteDraw& sprite : sprites) sprite.Draw(worldToTarget);
    }
}

void SortingGroup::Draw(const DrawItem& item, const Affine2D& frameToTarget) {
    std::vector<SpriteDraw> sprites;
    // The group's own matrix is left out of the sprites and goes into rootToTarget instead.
    for (const DrawItem& inside : item.inside) inside.Flatten({}, sprites);
    const Affine2D rootToTarget = frameToTarget * item.matrix;
    if (keepDrawings) {
        drawing.Draw(std::move(sprites), rootToTarget);
        return;
    }
    for (const SpriteDraw& sprite : sprites) sprite.Draw(rootToTarget);
}

void SortingGroup::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["sortingLayerName"] = sortingLayerName;
    out["sortingOrder"] = sortingOrder;
}
