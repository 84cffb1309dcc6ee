#pragma once

#include "MapCells.h"
#include "MapGeometry.h"

#include <cstdint>

/// A cell of the field, by column and row.
using TPlayCell = TCellPos;

enum class TDirection : std::uint8_t { Up, Down, Left, Right };

inline constexpr TDirection AllDirections[] = {TDirection::Up, TDirection::Down, TDirection::Left, TDirection::Right};

/// Whether the cell lies on the 15 x 13 field.
constexpr bool Inside(TPlayCell cell)
{
    return cell.Col >= 0 && cell.Col < MapCols && cell.Row >= 0 && cell.Row < MapRows;
}

/// The cell next to `cell` in `direction`; it may lie off the field.
constexpr TPlayCell Neighbour(TPlayCell cell, TDirection direction)
{
    switch (direction) {
    case TDirection::Up:
        return {cell.Col, cell.Row - 1};
    case TDirection::Down:
        return {cell.Col, cell.Row + 1};
    case TDirection::Left:
        return {cell.Col - 1, cell.Row};
    case TDirection::Right:
        return {cell.Col + 1, cell.Row};
    }
    return cell;
}

/// The cell's place in file order (column by column, each top to bottom), for tables of the
/// whole field indexed from 0.
constexpr int CellIndex(TPlayCell cell)
{
    return cell.Col * MapRows + cell.Row;
}

/// Whether `a` comes before `b` in the map file: column by column, each top to bottom.
constexpr bool FileOrderLess(TPlayCell a, TPlayCell b)
{
    return a.Col != b.Col ? a.Col < b.Col : a.Row < b.Row;
}
