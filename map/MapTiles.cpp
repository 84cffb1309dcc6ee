/*
 * Converts map cells, which hold raw indices and flags, to tiles, which hold a page and a 0-based
 * pattern, and back again. A cell's flags are rebuilt by running the document's own tool on one
 * cell of a scratch document. A cell therefore survives MapToTiles unchanged only when it equals
 * what the tools make from its tiles. Everything the tiles cannot hold is written to Lost as text.
 * TilesToMap rebuilds a map, taking the flags from the caller.
 */
#include "MapTiles.h"

#include "MapCells.h"
#include "MapGridText.h"
#include "MapPatterns.h"

namespace
{
// Cell indices are 1-based and tile patterns 0-based. On the box page, with 3 patterns, index 3
// becomes pattern 2, while 0 or 4 gives no tile.
std::optional<TTile> TileOfIndex(int page, int index)
{
    if (index < 1 || index > PagePatternCount(page))
        return std::nullopt;
    return TTile{page, index - 1};
}

TCellTiles TilesOfCell(const TMapCell &cell)
{
    // The object's page comes from ObjectSheetOf, so one ObjectIndex can name a building or a box
    // depending on the rest of the cell.
    return {TileOfIndex(GroundPage, cell.GroundIndex), TileOfIndex(ObjectPage(cell), cell.ObjectIndex)};
}

TMapCell KeptCell(const TCellTiles &tiles)
{
    // The cell the tiles would give back: any other flags, reserved bytes or unknown indices of
    // the original are dropped here.
    return CellOfTiles(tiles, tiles.Object ? ToolFlags(*tiles.Object) : TObjectFlags{});
}

// What of the cell line stays after "cell C R ": the values, without the place.
std::string CellValues(const TMapCell &cell)
{
    // Relies on CellLine's "cell C R ground ..." form. The substring starts at " ground" and keeps
    // its leading space, which "becomes" is joined to directly.
    const std::string line = CellLine(0, 0, cell);
    return line.substr(line.find(" ground"));
}

std::string StartValues(const TPlayerStart &start)
{
    return "x " + std::to_string(start.X) + " y " + std::to_string(start.Y);
}
} // namespace

std::optional<int> SheetPage(std::string_view name)
{
    for (const int page : TilePages)
        if (PageSheetName(page) == name)
            return page;
    return std::nullopt;
}

int ObjectPage(const TMapCell &cell)
{
    return static_cast<int>(ObjectSheetOf(cell));
}

TMapCell CellByTools(int groundIndex, int page, int objectIndex)
{
    // One scratch document for every call: a rule touches only the cell it is given, and
    // clearing a whole document each time was most of the cost of the grid text.
    static thread_local TMapDocument scratch;
    // The cell is reset first so the object and flags of the previous call cannot leak into this
    // one.
    scratch.FMap[0][0] = TMapCell{};
    scratch.FMap[0][0].GroundIndex = groundIndex;
    // Index 0 places no object, so the cell keeps only its ground.
    if (objectIndex != 0)
        scratch.ApplyTool(0, 0, page, objectIndex);
    return scratch.FMap[0][0];
}

TObjectFlags ToolFlags(TTile object)
{
    // Pattern + 1 turns the tile back into the tool's 1-based tag; ground 0 leaves only the flags
    // to read.
    const TMapCell cell = CellByTools(0, object.Page, object.Pattern + 1);
    return {cell.CanMove, cell.CanDestroy};
}

TMapCell CellOfTiles(const TCellTiles &tiles, TObjectFlags flags)
{
    TMapCell cell;
    // A missing ground becomes 0. Without an object tile the index and flags stay 0, and `flags`
    // is ignored.
    cell.GroundIndex = tiles.Ground ? tiles.Ground->Pattern + 1 : 0;
    if (tiles.Object) {
        cell.ObjectIndex = tiles.Object->Pattern + 1;
        cell.CanMove = flags.CanMove;
        cell.CanDestroy = flags.CanDestroy;
    }
    return cell;
}

TPlayerStart StartOfPoint(const TPlayerStart &point)
{
    const TCellPos cell = StartCell(point);
    // Snaps the point to the top-left pixel of its cell.
    return {cell.Col * CellSize, cell.Row * CellSize};
}

TMapTiles MapToTiles(const TMapDocument &document)
{
    TMapTiles tiles;
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            const TMapCell &cell = document.FMap[col][row];
            tiles.Cells[col][row] = TilesOfCell(cell);
            const TMapCell kept = KeptCell(tiles.Cells[col][row]);
            // For example, a ground of 9 has no tile and comes back as 0, giving "cell C R ground
            // 9 ... becomes ground 0 ...".
            if (kept != cell)
                tiles.Lost.push_back(CellLine(col, row, cell) + " becomes" + CellValues(kept));
        }
    }
    for (int player = 0; player < 2; ++player) {
        const TPlayerStart &start = document.FPlayers[player];
        // A start off the field gets no point and is compared with the default start, so it is
        // listed as lost unless it already equals that default.
        if (StartInGrid(start))
            tiles.Points[player] = start;
        const TPlayerStart kept = StartInGrid(start) ? StartOfPoint(start) : TPlayerStart{};
        if (kept != start)
            tiles.Lost.push_back(PlayerLine(player, start) + " becomes " + StartValues(kept));
    }
    return tiles;
}

TMapDocument TilesToMap(const TMapTiles &tiles, const std::function<TObjectFlags(TTile)> &flags)
{
    TMapDocument document;
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            const TCellTiles &cell = tiles.Cells[col][row];
            // The callback is asked only for cells that hold an object tile.
            document.FMap[col][row] = CellOfTiles(cell, cell.Object ? flags(*cell.Object) : TObjectFlags{});
        }
    }
    for (int player = 0; player < 2; ++player)
        if (tiles.Points[player])
            document.FPlayers[player] = StartOfPoint(*tiles.Points[player]);
    return document;
}
