/*
 * Checks CellsAlong, which lists the cells that a pointer stroke between two pixel positions
 * passes through. The cases show cells 40 pixels wide: pixel 39 lies in cell 0 and pixel 40 in
 * cell 1. Negative pixels fall into negative cells by rounding down, so x = -50 gives cell -2.
 */
#include "MapCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The cells of a pointer path: every one entered, in order, each next to the one before.
TEST(MapCells, CellsAlongAPathEnterEachCellOnTheWay)
{
    // Where a path crosses an exact cell corner, the horizontal step is listed before the vertical
    // one. For example, (20,20) to (100,100) meets (40,40), and the list has (1,0) before (1,1).
    const struct
    {
        const char *name;
        int x0, y0, x1, y1;
        std::vector<TCellPos> cells;
    } cases[] = {
        {"within one cell", 5, 5, 39, 39, {{0, 0}}},
        {"along a row", 20, 20, 139, 20, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"backwards, off the field", 30, 10, -50, 10, {{0, 0}, {-1, 0}, {-2, 0}}},
        {"up a column", 300, 519, 300, 440, {{7, 12}, {7, 11}}},
        {"through a corner: the column first", 20, 20, 100, 100, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}},
        {"steep", 10, 10, 50, 170, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 4}}},
        {"shallow, leftwards and down", 590, 30, 410, 50, {{14, 0}, {13, 0}, {12, 0}, {12, 1}, {11, 1}, {10, 1}}},
        {"the last pixel of a cell to the first of the next", 39, 0, 40, 0, {{0, 0}, {1, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellsAlong(c.x0, c.y0, c.x1, c.y1), c.cells);
    }
}
} // namespace
