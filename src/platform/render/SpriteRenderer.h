// Draws a sprite in the world at its object's transform, tinted by `color`, on a named drawing
// layer and at an order within that layer.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Bounds of the drawn sprite in world units (empty without a sprite).
    bool WorldBounds(Vector2& min, Vector2& max) const;
    // Draws the sprite alone, outside the world's drawing (to measure what it covers, say).
    void Draw(const Affine2D& worldToTarget) const;
    void Describe(nlohmann::json& out) const override;
};
