// Places the children in cells of one size, row by row from the top left; a row holds
// `constraintCount` cells, or as many as fit the width when that is 0.
#pragma once

#include "platform/ui/LayoutGroup.h"

class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int constraintCount = 0;

    void Arrange(Vector2 size) override;
    Vector2 PreferredSize() const override;
    int ColumnsFor(float width) const;

private:
    float lastWidth = 0;
};
