// The world's sprite renderers in drawing order, as a tree: a sorting group is one item that
// holds its own sorted items. Each item carries its matrix to the frame it was collected in (the
// world, or its group's root), so a group can be drawn anywhere from what lies below it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

class SortingGroup;
class SpriteRenderer;

// One sprite as it is drawn: which part of which picture, where in its frame, how tinted. Two
// equal lists draw the same pixels.
struct SpriteDraw {
    Texture2D* texture = nullptr;
    std::uint64_t revision = 0;  // the texture's, so pixels written in place count as a change
    PixelRect rect;
    Vector2 size, pivot;
    Color color;
    Affine2D matrix;
    bool operator==(const SpriteDraw&) const = default;

    void Draw(const Affine2D& frameToTarget) const;
};

struct DrawItem {
    int layer = 0, order = 0;
    SpriteRenderer* renderer = nullptr;  // a renderer, or
    SortingGroup* group = nullptr;       // a group holding `inside`
    Affine2D matrix;
    std::vector<DrawItem> inside;

    // The item's sprites, back to front, with their matrices to the item's frame (a group's own
    // sprites included, each through its matrix); renderers without a picture draw nothing.
    void Flatten(const Affine2D& toFrame, std::vector<SpriteDraw>& out) const;
};

namespace DrawList {
// Every active renderer of the world, sorted: by layer, then order, then tree order.
std::vector<DrawItem> Collect();
}
