/*
 * Turns a running child index into a column and a row, and computes the matching total size.
 * Arrange records the width it was given and PreferredSize reads it, so without a fixed column
 * count the preferred height follows the last arranged width.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

int GridLayoutGroup::ColumnsFor(float width) const {
    if (constraintCount > 0) return constraintCount;
    // One spacing is added because n cells have n - 1 gaps: width 320, cells of 100 and spacing 10
    // give 330 / 110 = 3.
    const float inner = width - padding.left - padding.right + spacing.x;
    return std::max(1, static_cast<int>(std::floor(inner / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::Arrange(Vector2 size) {
    lastWidth = size.x;
    const int columns = ColumnsFor(size.x);
    int at = 0;
    for (RectTransform* child : LaidOutChildren()) {
        // Set before placing, since PlaceTopLeft reads the child's size.
        child->sizeDelta = cellSize;
        const int column = at % columns, row = at / columns;
        PlaceTopLeft(*child, {padding.left + column * (cellSize.x + spacing.x), padding.top + row * (cellSize.y + spacing.y)});
        ++at;
    }
}

Vector2 GridLayoutGroup::PreferredSize() const {
    const int count = static_cast<int>(LaidOutChildren().size());
    const int columns = std::min(std::max(count, 1), ColumnsFor(lastWidth));
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float width = columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
    const float height = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}
