/*
 * Checks MirrorCell on the 15 × 13 grid: left-right sends column c to 14 - c, top-bottom sends row
 * r to 12 - r, point does both, and Off returns the cell unchanged.
 */
#include "MapMirror.h"

#include "MapGeometry.h"

#include <gtest/gtest.h>

namespace
{
TEST(MapMirror, PairsCellsByTheMode)
{
    const struct
    {
        TMirrorMode mode;
        TCellPos cell;
        TCellPos mirror;
    } cases[] = {
        {TMirrorMode::Off, {2, 3}, {2, 3}},
        {TMirrorMode::LeftRight, {2, 3}, {12, 3}},
        {TMirrorMode::LeftRight, {0, 12}, {14, 12}},
        {TMirrorMode::LeftRight, {7, 5}, {7, 5}},
        {TMirrorMode::TopBottom, {2, 3}, {2, 9}},
        {TMirrorMode::TopBottom, {14, 0}, {14, 12}},
        {TMirrorMode::TopBottom, {3, 6}, {3, 6}},
        {TMirrorMode::Point, {2, 3}, {12, 9}},
        {TMirrorMode::Point, {1, 1}, {13, 11}},
        {TMirrorMode::Point, {0, 0}, {14, 12}},
        {TMirrorMode::Point, {7, 6}, {7, 6}},
        {TMirrorMode::Point, {7, 2}, {7, 10}},
    };
    for (const auto &c : cases) {
        // The trace shows the mode as its enum number and the source cell to tell the twelve cases
        // apart.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.cell.Col << "," << c.cell.Row);
        // Column 7 and row 6 sit on the axes, so (7, 5), (3, 6) and (7, 6) are their own partners.
        EXPECT_EQ(MirrorCell(c.mode, c.cell.Col, c.cell.Row), c.mirror);
    }
}

// Every mode is its own inverse and keeps every cell of the grid inside the grid.
TEST(MapMirror, MirroringTwiceGivesTheCellBack)
{
    for (TMirrorMode mode : {TMirrorMode::Off, TMirrorMode::LeftRight, TMirrorMode::TopBottom, TMirrorMode::Point})
        for (int col = 0; col < MapCols; ++col)
            for (int row = 0; row < MapRows; ++row) {
                // All 195 cells are tried under each of the four modes.
                const TCellPos mirror = MirrorCell(mode, col, row);
                ASSERT_GE(mirror.Col, 0);
                ASSERT_LT(mirror.Col, MapCols);
                ASSERT_GE(mirror.Row, 0);
                ASSERT_LT(mirror.Row, MapRows);
                ASSERT_EQ(MirrorCell(mode, mirror.Col, mirror.Row), (TCellPos{col, row}));
            }
}
} // namespace
