// Base of the layout groups: they place their active children from the top left of their own
// rectangle, inside the padding, with spacing between them.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;

    // Places the children in a rectangle of `size`; called by the canvas's layout.
    virtual void Arrange(Vector2 size) = 0;
    // The size that holds every child with the padding.
    virtual Vector2 PreferredSize() const = 0;

protected:
    std::vector<RectTransform*> LaidOutChildren() const;
    // Puts a child's top-left corner at `topLeft` (x right, y down from the group's top left).
    static void PlaceTopLeft(RectTransform& child, Vector2 topLeft);
};
