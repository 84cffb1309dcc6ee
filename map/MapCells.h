#pragma once

#include "TMapCell.h"
#include "TPlayerStart.h"

#include <cstdlib>
#include <vector>

/// A cell's column and row.
struct TCellPos
{
    int Col = 0;
    int Row = 0;

    friend bool operator==(const TCellPos &, const TCellPos &) = default;
};

/// Whether the cell holds an object: an ObjectIndex of 1 or more.
bool HasObject(const TMapCell &cell);

/// Whether a start's pixel lies on the 600 x 520 field.
bool StartInGrid(const TPlayerStart &start);

/// The cell a start's pixel lies in, rounding down: a pixel left of or above the field
/// gives a negative column or row.
TCellPos StartCell(const TPlayerStart &start);

/// How many cells apart `a` and `b` lie along the rows and columns, walls aside.
inline int Manhattan(TCellPos a, TCellPos b)
{
    return std::abs(a.Col - b.Col) + std::abs(a.Row - b.Row);
}

/// Whether two cells are the same or share an edge.
bool SameOrNeighbour(TCellPos a, TCellPos b);

/// The cells a straight path from pixel (fromX, fromY) to pixel (toX, toY) passes through, in
/// order: the first pixel's cell, then one cell a step, each sharing an edge with the one
/// before, to the last pixel's cell. Pixels stand for their centres; where the path meets a
/// cell corner exactly it goes through the cell beside it in the row it comes from. Cells
/// off the field are included (negative or past the last column or row).
std::vector<TCellPos> CellsAlong(int fromX, int fromY, int toX, int toY);
