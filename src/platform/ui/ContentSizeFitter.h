// Sizes its rectangle to the layout group on the same object, in the axes asked for (a scroll
// view's content grows with its items).
#pragma once

#include "platform/core/Component.h"

class RectTransform;

class ContentSizeFitter : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = true;

    void Fit(RectTransform& rt) const;
};
