/*
 * Sizes the rect to its layout group's preferred size on the chosen axes; without a group it
 * changes nothing.
 */
#include "platform/ContentSizeFitter.h"

#include "platform/LayoutGroup.h"
#include "platform/RectTransform.h"

void ContentSizeFitter::Fit(RectTransform& rt) const {
    auto* group = GetComponent<LayoutGroup>();
    if (!group) return;
    const Vector2 preferred = group->PreferredSize();
    if (horizontalFit) rt.sizeDelta.x = preferred.x;
    if (verticalFit) rt.sizeDelta.y = preferred.y;
}
