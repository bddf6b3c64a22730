// Places the children in a column from the top, each at its own size.
#pragma once

#include "platform/ui/LayoutGroup.h"

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

    void Arrange(Vector2 size) override;
    Vector2 PreferredSize() const override;
};
