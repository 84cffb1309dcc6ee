#pragma once

#include "MapGridText.h"
#include "TMapDocument.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace maptest
{
/// A map drawn as the grid dump draws it, each row 15 two-character cells separated by
/// spaces: ground '.' or a digit, object '.', 'A'-'E' (building rule) or 'a'-'c' (box rule).
/// Rows not given stay empty.
inline TMapDocument Drawn(std::initializer_list<std::string_view> rows)
{
    TMapDocument document;
    int row = 0;
    for (const std::string_view line : rows) {
        if (line.size() != MapCols * 3 - 1)
            throw std::invalid_argument("a drawn row is 15 cells of two characters, spaced");
        for (int col = 0; col < MapCols; ++col) {
            const char ground = line[col * 3], object = line[col * 3 + 1];
            document.FMap[col][row].GroundIndex = ground == '.' ? 0 : ground - '0';
            if (object >= 'A' && object <= 'Z')
                document.PlaceBuilding(col, row, object - 'A' + 1);
            else if (object >= 'a' && object <= 'z')
                document.PlaceBox(col, row, object - 'a' + 1);
        }
        ++row;
    }
    return document;
}

/// The grids compared as text, so a failure shows both pictures.
inline void ExpectSameGrid(const TMapDocument &actual, const TMapDocument &expected)
{
    TMapDocument a = actual, e = expected;
    a.FPlayers = e.FPlayers = {};
    EXPECT_EQ(MapGridText(a), MapGridText(e));
    EXPECT_TRUE(a.FMap == e.FMap);
}
} // namespace maptest
