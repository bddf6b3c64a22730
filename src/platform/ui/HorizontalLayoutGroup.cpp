/*
 * Walks the active children with a running x, advancing by each child's own width plus the
 * spacing. The preferred size is the sum of the widths and the height of the tallest child, with
 * padding.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

void HorizontalLayoutGroup::Arrange(Vector2) {
    float x = padding.left;
    for (RectTransform* child : LaidOutChildren()) {
        PlaceTopLeft(*child, {x, padding.top});
        x += child->sizeDelta.x + spacing;
    }
}

Vector2 HorizontalLayoutGroup::PreferredSize() const {
    const auto children = LaidOutChildren();
    float width = padding.left + padding.right, height = 0;
    for (RectTransform* child : children) {
        width += child->sizeDelta.x;
        height = std::max(height, child->sizeDelta.y);
    }
    // Gaps lie between children only; the check keeps size() - 1 from wrapping around on an empty
    // list.
    if (!children.empty()) width += spacing * static_cast<float>(children.size() - 1);
    return {width, height + padding.top + padding.bottom};
}
