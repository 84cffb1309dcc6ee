/*
 * Edits a whole map: mirroring one half onto the other, scattering boxes from a seeded random
 * stream, and applying one tool over a rectangle. Mirroring only reads cells of the source half
 * and only writes their twins, so no cell is read after it has been overwritten.
 */
#include "MapTransforms.h"

#include "MapCells.h"
#include "StreamErrors.h"
#include "TSplitMix64.h"

#include <algorithm>
#include <string>

namespace
{
// Integer halves: with an odd count, the middle index is the axis, which is neither source nor
// copy.
constexpr int MiddleCol = MapCols / 2;
constexpr int MiddleRow = MapRows / 2;

// The half that is kept; the centre line of a left-right or top-bottom mirror maps to
// itself, and for point the centre column's top half maps onto its bottom half.
bool InSourceHalf(TSymmetry symmetry, int col, int row)
{
    switch (symmetry) {
    case TSymmetry::LeftRight:
        return col < MiddleCol;
    case TSymmetry::TopBottom:
        return row < MiddleRow;
    case TSymmetry::Point:
        // For point symmetry the centre column is split at MiddleRow, so each pair is copied from
        // one side only. The centre cell itself is left as it is.
        return col < MiddleCol || (col == MiddleCol && row < MiddleRow);
    }
    // An unknown symmetry keeps no half, so nothing is copied.
    return false;
}

bool NearAStart(const TMapDocument &document, TCellPos cell)
{
    // Only starts inside the grid protect cells; a start off the field protects none.
    return std::ranges::any_of(document.FPlayers, [cell](const TPlayerStart &start) {
        return StartInGrid(start) && SameOrNeighbour(StartCell(start), cell);
    });
}
} // namespace

void MirrorMap(TMapDocument &document, TSymmetry symmetry)
{
    // The mirror is computed before any cell is copied, so a throw leaves the document untouched.
    const std::optional<TPlayerStart> playerTwo = SymmetricStart(symmetry, document.FPlayers[0]);
    if (!playerTwo)
        throw EMapError("mirror " + std::string(SymmetryName(symmetry)) + ": player 1's start (x " +
                        std::to_string(document.FPlayers[0].X) + ", y " + std::to_string(document.FPlayers[0].Y) +
                        ") has no mirror image a map can hold");
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            // Cells on the axis are outside the source half and keep their contents.
            if (!InSourceHalf(symmetry, col, row))
                continue;
            const TCellPos twin = SymmetricCell(symmetry, col, row);
            document.FMap[twin.Col][twin.Row] = document.FMap[col][row];
        }
    }
    // Only player two changes; player one's start stays as it was.
    document.FPlayers[1] = *playerTwo;
}

void PlaceRandomBoxes(TMapDocument &document, int tag, double density, std::uint64_t seed)
{
    TSplitMix64 random(seed);
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            // The number is drawn before the cell is tested, so every cell uses up one draw and
            // the stream does not depend on what the map holds.
            const bool drawn = random.NextUnit() < density;
            if (drawn && !HasObject(document.FMap[col][row]) && !NearAStart(document, {col, row}))
                document.PlaceBox(col, row, tag);
        }
    }
}

void ApplyToolToRect(TMapDocument &document, int col0, int row0, int col1, int row1, int page, int tag)
{
    // min and max let the corners come in any order. The bounds are not clipped here: every cell
    // in the range goes to ApplyTool.
    for (int col = std::min(col0, col1); col <= std::max(col0, col1); ++col)
        for (int row = std::min(row0, row1); row <= std::max(row0, row1); ++row)
            document.ApplyTool(col, row, page, tag);
}
