// Tiles screenshots into one review sheet, in the order given, so that many screens can be looked
// at in one picture: screen_sheet OUT.png COLUMNS CELL_WIDTH IN.png...
// Each picture is scaled to CELL_WIDTH pixels across; a row is as tall as its tallest picture.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "Image.h"

namespace {
// Works in two passes, since the sheet's height is known only once the tallest picture of each row
// is. It first loads and scales the pictures, then sizes the sheet, draws them row by row from the
// top and saves the result.
constexpr int Gap = 12;
constexpr Rgba Paper{214, 206, 210, 255};
constexpr int MaxColumns = 64, MaxCellWidth = 2000, MaxPictures = 512;

// Text that does not begin with a number makes stoi throw, so it ends in main's catch just as a
// value out of range does.
int Number(const char* text, int most) {
    const int value = std::stoi(text);
    if (value < 1 || value > most)
        throw std::runtime_error(std::string("not a number from 1 to ") + std::to_string(most) + ": " + text);
    return value;
}
}

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: screen_sheet OUT.png COLUMNS CELL_WIDTH IN.png...\n");
        return 2;
    }
    try {
        const int columns = Number(argv[2], MaxColumns), cellWidth = Number(argv[3], MaxCellWidth);
        if (argc - 4 > MaxPictures) throw std::runtime_error("at most " + std::to_string(MaxPictures) + " pictures a sheet");
        std::vector<Image> cells;
        for (int i = 4; i < argc; ++i) {
            const Image picture = Image::Load(argv[i]);
            // Multiplying before dividing keeps the proportions in whole numbers: 1080 x 1920 at a
            // cell width of 270 gives 1920 * 270 / 1080 = 480. A very wide picture still gets one
            // row.
            const int height = std::max(1, picture.Height() * cellWidth / std::max(1, picture.Width()));
            cells.push_back(picture.Scaled(cellWidth, height));
        }
        // Rounds up so that a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) /
        // 3 = 3 rows.
        const int count = static_cast<int>(cells.size()), rows = (count + columns - 1) / columns;
        std::vector<int> rowHeight(rows, 0);
        for (int i = 0; i < count; ++i) rowHeight[i / columns] = std::max(rowHeight[i / columns], cells[i].Height());
        int height = Gap;
        for (int h : rowHeight) height += h + Gap;
        // With fewer pictures than columns the sheet is only as wide as the cells in use.
        const int used = std::min(columns, count);
        Image sheet(Gap + used * (cellWidth + Gap), height, Paper);
        int top = Gap;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns && row * columns + column < count; ++column)
                sheet.Draw(cells[row * columns + column], Gap + column * (cellWidth + Gap), top);
            top += rowHeight[row] + Gap;
        }
        sheet.Save(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screen_sheet: %s\n", error.what());
        return 1;
    }
    return 0;
}
