#include "MapSymmetry.h"

#include "MapGeometry.h"

#include <gtest/gtest.h>

namespace
{
TEST(MapSymmetry, PairsCellsByTheSymmetry)
{
    const struct
    {
        TSymmetry mode;
        TCellPos cell;
        TCellPos mirror;
    } cases[] = {
        {TSymmetry::LeftRight, {2, 3}, {12, 3}},
        {TSymmetry::LeftRight, {0, 12}, {14, 12}},
        {TSymmetry::LeftRight, {7, 5}, {7, 5}},
        {TSymmetry::TopBottom, {2, 3}, {2, 9}},
        {TSymmetry::TopBottom, {14, 0}, {14, 12}},
        {TSymmetry::TopBottom, {3, 6}, {3, 6}},
        {TSymmetry::Point, {2, 3}, {12, 9}},
        {TSymmetry::Point, {1, 1}, {13, 11}},
        {TSymmetry::Point, {0, 0}, {14, 12}},
        {TSymmetry::Point, {7, 6}, {7, 6}},
        {TSymmetry::Point, {7, 2}, {7, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.cell.Col << "," << c.cell.Row);
        EXPECT_EQ(SymmetricCell(c.mode, c.cell.Col, c.cell.Row), c.mirror);
    }
}

// Every symmetry is its own inverse and keeps every cell of the grid inside the grid.
TEST(MapSymmetry, MirroringTwiceGivesTheCellBack)
{
    for (const TSymmetry mode : AllSymmetries)
        for (int col = 0; col < MapCols; ++col)
            for (int row = 0; row < MapRows; ++row) {
                const TCellPos mirror = SymmetricCell(mode, col, row);
                ASSERT_GE(mirror.Col, 0);
                ASSERT_LT(mirror.Col, MapCols);
                ASSERT_GE(mirror.Row, 0);
                ASSERT_LT(mirror.Row, MapRows);
                ASSERT_EQ(SymmetricCell(mode, mirror.Col, mirror.Row), (TCellPos{col, row}));
            }
}
} // namespace
