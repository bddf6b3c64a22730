/*
 * Measures and draws a component's sprite through its object's world matrix, and reports its
 * settings as JSON.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/render/Graphics.h"

bool SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
    // The outputs stay untouched here, so callers must check the result before using them.
    if (!sprite) return false;
    const Affine2D world = gameObject()->WorldMatrix();
    const Vector2 size = sprite->bounds();
    // A sprite of 2 by 1 units with a centred pivot has low = (-1, -0.5). All four corners are
    // transformed because a turn by 90 degrees makes that box 1 wide and 2 high.
    const Vector2 low{-sprite->pivot.x * size.x, -sprite->pivot.y * size.y};
    const Vector2 corners[4] = {low, {low.x + size.x, low.y}, {low.x, low.y + size.y}, low + size};
    min = max = world.Apply(corners[0]);
    for (const Vector2& corner : corners) {
        const Vector2 p = world.Apply(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

void SpriteRenderer::Draw(const Affine2D& worldToTarget) const {
    if (!sprite || !sprite->texture) return;
    Graphics::DrawTexture(*sprite->texture, sprite->rect, sprite->bounds(), sprite->pivot,
                          worldToTarget * gameObject()->WorldMatrix(), color);
}

void SpriteRenderer::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    out["color"] = color.ToHtml();
    out["sortingLayerName"] = sortingLayerName;
    out["sortingOrder"] = sortingOrder;
}
