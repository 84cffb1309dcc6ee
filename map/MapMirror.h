#pragma once

/// How a cell is paired with its counterpart on a map built for two fair sides.
enum class TMirrorMode
{
    Off,       ///< no counterpart: a cell is its own mirror
    LeftRight, ///< column c <-> 14 - c
    TopBottom, ///< row r <-> 12 - r
    Point,     ///< (c, r) <-> (14 - c, 12 - r), a half turn about the centre cell
};

/// A cell of the grid by column and row.
struct TCellPos
{
    int Col = 0;
    int Row = 0;

    friend bool operator==(const TCellPos &, const TCellPos &) = default;
};

/// The cell that mirrors (col, row) under `mode`. Applying it twice gives the cell back; cells
/// on the axis or at the centre are their own mirror. Positions outside the grid are mirrored
/// by the same formula and stay outside it.
TCellPos MirrorCell(TMirrorMode mode, int col, int row);
