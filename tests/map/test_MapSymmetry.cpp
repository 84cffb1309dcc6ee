/*
 * Checks SymmetricCell and SymmetricStart. Cells pair as in MirrorCell, with no Off case; a start
 * is a pixel position mirrored to 560 - x and 480 - y, worked in 64 bits and given as none when
 * the result leaves the 32-bit range.
 */
#include "MapSymmetry.h"

#include "MapGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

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
        {TSymmetry::LeftRight, {2, 3}, {12, 3}},   {TSymmetry::LeftRight, {0, 12}, {14, 12}},
        {TSymmetry::LeftRight, {7, 5}, {7, 5}},    {TSymmetry::TopBottom, {2, 3}, {2, 9}},
        {TSymmetry::TopBottom, {14, 0}, {14, 12}}, {TSymmetry::TopBottom, {3, 6}, {3, 6}},
        {TSymmetry::Point, {2, 3}, {12, 9}},       {TSymmetry::Point, {1, 1}, {13, 11}},
        {TSymmetry::Point, {0, 0}, {14, 12}},      {TSymmetry::Point, {7, 6}, {7, 6}},
        {TSymmetry::Point, {7, 2}, {7, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.cell.Col << "," << c.cell.Row);
        // Column 7 and row 6 lie on the axes, so their cells are their own partners.
        EXPECT_EQ(SymmetricCell(c.mode, c.cell.Col, c.cell.Row), c.mirror);
    }
}

// Every symmetry is its own inverse and keeps every cell of the grid inside the grid.
TEST(MapSymmetry, MirroringTwiceGivesTheCellBack)
{
    // Every mode in AllSymmetries is tried on every cell.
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
// A mirrored start is computed in 64 bits: one past the 32 bits a map stores is none, never a
// wrapped number.
TEST(MapSymmetry, MirroredStartsOrNoneBeyond32Bits)
{
    const struct
    {
        TSymmetry Symmetry;
        TPlayerStart Start;
        // Expected mirror: {40, 80} gives 560 - 40 = 520 and 480 - 80 = 400, while 559 - INT32_MAX
        // would need INT32_MAX + 1 and 480 - INT32_MIN is 480 + 2^31, so both are none.
        std::optional<TPlayerStart> Mirror;
    } cases[] = {
        {TSymmetry::LeftRight, {40, 80}, TPlayerStart{520, 80}},
        {TSymmetry::TopBottom, {40, 80}, TPlayerStart{40, 400}},
        {TSymmetry::Point, {40, 80}, TPlayerStart{520, 400}},
        {TSymmetry::LeftRight, {INT32_MAX, 0}, TPlayerStart{560 - INT32_MAX, 0}},
        {TSymmetry::LeftRight, {560 - INT32_MAX, 0}, TPlayerStart{INT32_MAX, 0}},
        {TSymmetry::LeftRight, {559 - INT32_MAX, 0}, std::nullopt},
        {TSymmetry::LeftRight, {INT32_MIN, INT32_MIN}, std::nullopt},
        {TSymmetry::TopBottom, {INT32_MIN, 0}, TPlayerStart{INT32_MIN, 480}},
        {TSymmetry::TopBottom, {0, 479 - INT32_MAX}, std::nullopt},
        {TSymmetry::Point, {0, INT32_MIN}, std::nullopt},
    };
    for (const auto &c : cases) {
        // The trace gives the start's pixels, since several cases share a symmetry.
        SCOPED_TRACE(std::to_string(c.Start.X) + ", " + std::to_string(c.Start.Y));
        // Top-bottom leaves x alone, so an x of INT32_MIN still has a mirror there but none under
        // left-right.
        EXPECT_EQ(SymmetricStart(c.Symmetry, c.Start), c.Mirror) << SymmetryName(c.Symmetry);
    }
}
} // namespace
