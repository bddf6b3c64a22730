/*
 * Stacks children downwards from the top padding, using their size deltas as heights.
 * PreferredSize adds up the same measures.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void VerticalLayoutGroup::Arrange(Vector2) {
    float y = padding.top;
    for (RectTransform* child : LaidOutChildren()) {
        PlaceTopLeft(*child, {padding.left, y});
        y += child->sizeDelta.y + spacing;
    }
}

Vector2 VerticalLayoutGroup::PreferredSize() const {
    const auto children = LaidOutChildren();
    float width = 0, height = padding.top + padding.bottom;
    for (RectTransform* child : children) {
        height += child->sizeDelta.y;
        width = std::max(width, child->sizeDelta.x);
    }
    // Spacing goes only between children: three of 50 with spacing 10 need 170 plus padding.
    // Without children the unsigned count minus one would wrap.
    if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
    return {width + padding.left + padding.right, height};
}
