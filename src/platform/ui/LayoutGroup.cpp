/*
 * Collects the active children that have a rectangle, and converts positions measured downward
 * from the top left into anchored ones.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (auto& child : gameObject()->childList())
        if (auto* rt = child->GetComponent<RectTransform>(); rt && child->activeSelf()) children.push_back(rt);
    return children;
}

void LayoutGroup::PlaceTopLeft(RectTransform& child, Vector2 topLeft) {
    const Vector2 size = child.sizeDelta;
    child.anchorMin = child.anchorMax = {0, 1};
    // Shifts by the pivot: a 100 x 40 child with a centred pivot at (10, 20) gets (60, -40).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}
