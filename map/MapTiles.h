#pragma once

#include "TMapDocument.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One pattern of the three sheets a field is drawn from, named by the palette page whose tool
/// places it (GroundPage: sheet "tile", BuildingPage: "building", BoxPage: "box").
struct TTile
{
    int Page = GroundPage;
    int Pattern = 0; ///< 0-based, below PagePatternCount(Page)

    friend bool operator==(const TTile &, const TTile &) = default;
};

/// The pages whose sheets draw the field, in the order their tiles are numbered.
inline constexpr std::array<int, 3> TilePages = {GroundPage, BuildingPage, BoxPage};

/// The page whose patterns the sheet `name` holds; nothing for a sheet that draws no cell.
std::optional<int> SheetPage(std::string_view name);

/// The page whose sheet draws the cell's object, as ObjectSheetOf picks it.
int ObjectPage(const TMapCell &cell);

/// The two flags a cell gives its object.
struct TObjectFlags
{
    std::uint8_t CanMove = 0;
    std::uint8_t CanDestroy = 0;

    friend bool operator==(const TObjectFlags &, const TObjectFlags &) = default;
};

/// The cell the tools make: ground `groundIndex` laid, then, unless `objectIndex` is 0, that
/// object placed by the rule of `page`.
TMapCell CellByTools(int groundIndex, int page, int objectIndex);

/// The flags the tool of an object tile's page writes when it places that tile.
TObjectFlags ToolFlags(TTile object);

/// A cell as tiles: its ground tile and its object tile, each missing where the cell has none.
struct TCellTiles
{
    std::optional<TTile> Ground;
    std::optional<TTile> Object;
};

/// The cell two tiles make: the ground tile's index, the object tile's index with `flags`,
/// everything else zero.
TMapCell CellOfTiles(const TCellTiles &tiles, TObjectFlags flags);

/// A map as tiles, and what of the map the tiles cannot keep.
struct TMapTiles
{
    std::array<std::array<TCellTiles, MapRows>, MapCols> Cells{};
    /// Where each start's point goes: its pixel when it lies on the field; missing otherwise.
    std::array<std::optional<TPlayerStart>, 2> Points{};
    /// One line per cell or start that the tiles do not give back as it is, in file order:
    /// "cell C R ground G ... reserved xx xx becomes ground G' ..." or "player N x X y Y
    /// becomes x X' y Y'". Empty for every map the tools can make.
    std::vector<std::string> Lost;
};

/// The start a point at pixel `point` stands for: the top-left pixel of the cell it lies in.
/// Whether the point lies on the field is the caller's to check (StartInGrid).
TPlayerStart StartOfPoint(const TPlayerStart &point);

/// The tiles of every cell: a ground index of 1 ... the ground pattern count becomes that "tile"
/// pattern, an object index within its sheet's patterns (by ObjectSheet) becomes that pattern.
/// A cell is kept when the cell of its tiles with its tiles' ToolFlags is the cell itself.
TMapTiles MapToTiles(const TMapDocument &document);

/// The map of `tiles`: each cell is CellOfTiles with the flags `flags` gives its object tile,
/// each start the StartOfPoint of its point ((0, 0) where there is none).
TMapDocument TilesToMap(const TMapTiles &tiles, const std::function<TObjectFlags(TTile)> &flags);
