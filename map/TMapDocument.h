#pragma once

#include "MapGeometry.h"
#include "MapPatterns.h"
#include "TMapCell.h"
#include "TPlayerStart.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

/// The grid, column-major as on disk: FMap[column][row].
using TMapGrid = std::array<std::array<TMapCell, MapRows>, MapCols>;
/// Player one at index 0, player two at index 1.
using TPlayerStarts = std::array<TPlayerStart, 2>;
/// The raw form of a document: grid then players, little-endian.
using TMapImage = std::array<std::uint8_t, MapImageSize>;

/// The map being edited and every rule that changes it. Plain data plus rules; no I/O.
class TMapDocument
{
public:
    TMapGrid FMap{};
    TPlayerStarts FPlayers{};

    /// Zeroes every byte of the grid (reserved bytes too) and both player starts.
    void ClearMap();
    /// Zeroes the grid only; player starts are left alone.
    void ClearGrid();

    /// Applies the rule of `page` (0 ground, 1 building, 2 box) with `tag` to cell (col, row).
    /// Cells outside the grid and unknown pages change nothing.
    void ApplyTool(int col, int row, int page, int tag);
    void PlaceGround(int col, int row, int tag);
    void PlaceBuilding(int col, int row, int tag);
    void PlaceBox(int col, int row, int tag);
    /// Sets every cell's GroundIndex to `tag` when tag <= groundPatternCount; else nothing.
    void FillGround(int tag, int groundPatternCount);
    /// Moves player `player` (0 or 1) to the top-left pixel of cell (col, row).
    void SetPlayerStart(int player, int col, int row);

    static bool InGrid(int col, int row);

    /// The 2356-byte image, written with explicit little-endian byte order.
    TMapImage Image() const;
    /// Overwrites the document from the first min(size, 2356) bytes of `image`, in image
    /// order; whatever lies beyond keeps its value.
    void ApplyImage(std::span<const std::uint8_t> image);

    friend bool operator==(const TMapDocument &, const TMapDocument &) = default;
};

/// The sheet that draws a cell's object: the box sheet when CanDestroy is set and the index
/// is not DestructibleBuilding, else the building sheet. Meaningful for ObjectIndex >= 1.
TObjectSheet ObjectSheetOf(const TMapCell &cell);
/// The name of ObjectSheetOf's sheet: "box" or "building".
std::string_view ObjectSheet(const TMapCell &cell);
