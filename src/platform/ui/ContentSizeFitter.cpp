/*
 * Copies the preferred size of the layout group on the same object into sizeDelta for the chosen
 * axes; without a group nothing changes.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

void ContentSizeFitter::Fit(RectTransform& rt) const {
    auto* group = GetComponent<LayoutGroup>();
    if (!group) return;
    const Vector2 preferred = group->PreferredSize();
    if (horizontalFit) rt.sizeDelta.x = preferred.x;
    if (verticalFit) rt.sizeDelta.y = preferred.y;
}
