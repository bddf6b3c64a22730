// Places the children in a row from the left, each at its own size.
#pragma once

#include "platform/ui/LayoutGroup.h"

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;

    void Arrange(Vector2 size) override;
    Vector2 PreferredSize() const override;
};
