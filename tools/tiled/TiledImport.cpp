/*
 * Turns a parsed Tiled map into a map document for the field, throwing ETiledError for anything
 * the field cannot hold and collecting a warning for each thing it skips. MapOfTiledMap checks the
 * map's shape first. FieldTilesets then gives each tileset a sheet page and reads per-tile flag
 * properties, and FindLayers picks out the ground, objects and players layers by name. Two
 * TCellReader instances turn each cell's gid into a tile through the tilesets, which are sorted
 * highest first gid first, and KeptObject drops object tiles whose flags point to the other sheet.
 * TilesToMap takes each object tile's flags from its sheet's table, falling back to ToolFlags, and
 * ImportTiledFile prefixes errors with the file path.
 */
#include "TiledImport.h"

#include "MapCells.h"
#include "MapPatterns.h"
#include "MapTiles.h"
#include "TiledFormats.h"
#include "TiledNames.h"
#include "TiledSheets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Tiled keeps flips and rotations in the top four bits of a gid.
constexpr std::uint32_t TransformBits = 0xF0000000;
// The largest flag a property may set, which is also the top of the std::uint8_t that FlagValue
// returns.
constexpr int MaxFlag = 255;

// Rejects any map that is not orthogonal, is not exactly MapCols x MapRows cells, or whose cells
// are not CellSize pixels square. The checks run in that order, so only the first mismatch is
// reported.
void RequireField(const TTiledMap &map)
{
    if (map.Orientation != u"orthogonal")
        throw ETiledError(u"the map is %1, not orthogonal"_s.arg(map.Orientation));
    if (map.Width != MapCols || map.Height != MapRows)
        throw ETiledError(
            u"the map is %1 x %2 tiles, not %3 x %4"_s.arg(map.Width).arg(map.Height).arg(MapCols).arg(MapRows));
    if (map.TileWidth != CellSize || map.TileHeight != CellSize)
        throw ETiledError(
            u"the map's tiles are %1 x %2 pixels, not %3 x %3"_s.arg(map.TileWidth).arg(map.TileHeight).arg(CellSize));
}

// Lists the tileset names that are accepted, for the message TCellReader::Tile gives when a gid
// falls in a tileset that has no page.
QString SheetNames()
{
    return u"'tile', 'building' or 'box'"_s;
}

// A tileset of the field: its page, and for an object sheet the flags of each tile.
struct TSheetTileset
{
    // Points into the map's Tilesets vector, so the map must outlive every TSheetTileset built
    // from it.
    const TTiledTileset *Tileset = nullptr;
    // The page SheetPage gives for the tileset's name; empty for any other tileset, and
    // TCellReader refuses the tiles of such a tileset.
    std::optional<int> Page;
    // Flags read from tile properties, keyed by local tile id; a tile missing from this table gets
    // ToolFlags when the document is built.
    std::map<int, TObjectFlags> Flags;
    /// The tiles whose flags would make the editor draw them from the other object sheet.
    std::set<int> LeftOut;
};

// A bool property gives 0 or 1, but only for the exact text "true" or "false"; an int property
// gives its parsed value. Any other type, unparsable text or a value outside 0 to MaxFlag throws:
// an int "300" throws, while a bool "true" gives 1.
std::uint8_t FlagValue(const TTiledProperty &property, const QString &where)
{
    const QString text = property.Value.toString();
    bool ok = false;
    int value = 0;
    if (property.Type == u"bool") {
        ok = text == u"true" || text == u"false";
        value = text == u"true" ? 1 : 0;
    } else if (property.Type == u"int") {
        value = text.toInt(&ok);
    }
    if (!ok || value < 0 || value > MaxFlag)
        throw ETiledError(
            u"%1: %2 is '%3' (%4), not a whole number from 0 to %5"_s.arg(where, property.Name, text, property.Type)
                .arg(MaxFlag));
    return std::uint8_t(value);
}

// Records a warning instead of failing, so an unknown property never stops an import.
void IgnoreProperty(const TTiledProperty &property, const QString &where, std::vector<std::string> &warnings)
{
    warnings.push_back((where + u": property '%1' ignored"_s.arg(property.Name)).toStdString());
}

void IgnoreProperties(const TTiledProperties &properties, const QString &where, std::vector<std::string> &warnings)
{
    for (const TTiledProperty &property : properties)
        IgnoreProperty(property, where, warnings);
}

// Nothing for a tile whose flags would make the editor draw it from the other sheet, with a
// pattern that sheet may not even have: such a tile is left out.
std::optional<TObjectFlags> TileFlags(TTile tile, const TTiledProperties &properties, const QString &where,
                                      std::vector<std::string> &warnings)
{
    // Starts from the tool's own flags, so a property the tile does not set keeps the tool's
    // value.
    TObjectFlags flags = ToolFlags(tile);
    for (const TTiledProperty &property : properties) {
        if (property.Name == CanMoveProperty)
            flags.CanMove = FlagValue(property, where);
        else if (property.Name == CanDestroyProperty)
            flags.CanDestroy = FlagValue(property, where);
        else
            IgnoreProperty(property, where, warnings);
    }
    // Builds a cell holding only this object tile to ask which page the editor would draw it from.
    // If that page differs from the tile's own page, the flags are rejected and nothing is
    // returned.
    const TMapCell cell = CellOfTiles({std::nullopt, tile}, flags);
    if (ObjectPage(cell) == tile.Page)
        return flags;
    warnings.push_back(
        (where + u": with these flags the editor would draw it from sheet '%1'; its cells are left empty"_s.arg(
                     QLatin1StringView(ObjectSheet(cell))))
            .toStdString());
    return std::nullopt;
}

void ReadSheetFlags(TSheetTileset &sheet, std::vector<std::string> &warnings)
{
    // Called only for a tileset whose page is known, so Page holds a value here.
    const TTiledTileset &tileset = *sheet.Tileset;
    for (const auto &[id, properties] : tileset.TileProperties) {
        const QString where = u"tileset '%1', tile %2"_s.arg(tileset.Name).arg(id);
        // Ground tiles take no flags, and an id outside the page's pattern range has no tile to
        // flag, so their properties only produce warnings. For example, if the page had 40
        // patterns, ids 40 and -1 would both be ignored.
        if (*sheet.Page == GroundPage || id < 0 || id >= PagePatternCount(*sheet.Page)) {
            IgnoreProperties(properties, where, warnings);
        } else if (const std::optional<TObjectFlags> flags =
                       TileFlags({*sheet.Page, id}, properties, where, warnings)) {
            sheet.Flags[id] = *flags;
        } else {
            // Remembered here so that KeptObject empties every cell that uses this tile.
            sheet.LeftOut.insert(id);
        }
    }
}

// Throws unless the tileset's tile size equals the pattern size of the sheet on its page.
void RequirePatternSize(const TTiledTileset &tileset, int page)
{
    const TSheetInfo &sheet = SheetOfPage(page);
    if (tileset.TileWidth != sheet.PatternWidth || tileset.TileHeight != sheet.PatternHeight)
        throw ETiledError(u"tileset '%1' has tiles of %2 x %3 pixels, not %4 x %5"_s.arg(tileset.Name)
                              .arg(tileset.TileWidth)
                              .arg(tileset.TileHeight)
                              .arg(sheet.PatternWidth)
                              .arg(sheet.PatternHeight));
}

// By first gid, highest first, so the first that is not above a gid holds it.
std::vector<TSheetTileset> FieldTilesets(const TTiledMap &map, std::vector<std::string> &warnings)
{
    std::vector<TSheetTileset> sheets;
    for (const TTiledTileset &tileset : map.Tilesets) {
        // Every tileset becomes a sheet, even one whose name matches no page, so its gid range is
        // still claimed. A tile from it then gives a clear error instead of being read as a tile
        // of the tileset below it.
        TSheetTileset sheet{&tileset, SheetPage(tileset.Name.toStdString()), {}, {}};
        // A first gid below 1 would overlap gid 0, which TCellReader treats as an empty cell.
        if (tileset.FirstGid < 1)
            throw ETiledError(u"tileset '%1' starts at gid %2; a tileset starts at gid 1 or above"_s.arg(tileset.Name)
                                  .arg(tileset.FirstGid));
        IgnoreProperties(tileset.Properties, u"tileset '%1'"_s.arg(tileset.Name), warnings);
        if (sheet.Page) {
            // Two tilesets on the same page would leave the page lookups in KeptObject and
            // TilesToMap ambiguous, so this throws.
            if (std::ranges::any_of(sheets, [&](const TSheetTileset &other) { return other.Page == sheet.Page; }))
                throw ETiledError(u"two tilesets are named '%1'"_s.arg(tileset.Name));
            RequirePatternSize(tileset, *sheet.Page);
            ReadSheetFlags(sheet, warnings);
        }
        sheets.push_back(sheet);
    }
    // Sorting highest first gid first lets TCellReader::Tile take the first sheet whose first gid
    // is not above a gid. With first gids 1 and 65, gid 70 goes to the second sheet as local id 5,
    // and gid 64 goes to the first as id 63.
    std::ranges::sort(sheets, std::greater(), [](const TSheetTileset &sheet) { return sheet.Tileset->FirstGid; });
    return sheets;
}

// The three layers the field uses, pointing into the map's Layers; ground and objects are
// required, while players may stay null.
struct TLayers
{
    const TTiledLayer *Ground = nullptr;
    const TTiledLayer *Objects = nullptr;
    const TTiledLayer *Players = nullptr;
};

// Fills a slot at most once, so a second layer with the same name throws, and it requires the
// expected layer type.
void Take(const TTiledLayer &layer, const TTiledLayer *&slot, QStringView type)
{
    if (slot)
        throw ETiledError(u"two layers are named '%1'"_s.arg(layer.Name));
    if (layer.Type != type)
        throw ETiledError(u"layer '%1' is a %2 layer, not a %3 layer"_s.arg(layer.Name, layer.Type, type));
    slot = &layer;
}

TLayers FindLayers(const TTiledMap &map, std::vector<std::string> &warnings)
{
    TLayers layers;
    for (const TTiledLayer &layer : map.Layers) {
        const QString where = u"layer '%1'"_s.arg(layer.Name);
        if (layer.Name == GroundLayerName)
            Take(layer, layers.Ground, u"tilelayer");
        else if (layer.Name == ObjectsLayerName)
            Take(layer, layers.Objects, u"tilelayer");
        else if (layer.Name == PlayersLayerName)
            Take(layer, layers.Players, u"objectgroup");
        else
            warnings.push_back((where + u" ignored"_s).toStdString());
        // Runs for matched and unmatched layers alike, so the properties of every layer are
        // reported as ignored.
        IgnoreProperties(layer.Properties, where, warnings);
    }
    // Only the players layer may be absent; ReadPlayers is then not called, and the starts stay as
    // TMapTiles leaves them.
    for (const auto &[layer, name] :
         {std::pair{layers.Ground, GroundLayerName}, std::pair{layers.Objects, ObjectsLayerName}})
        if (!layer)
            throw ETiledError(u"the map has no tile layer '%1'"_s.arg(name));
    return layers;
}

// Reads tiles from one tile layer, holding references to the sorted sheets and to the layer, both
// of which must outlive it.
class TCellReader
{
public:
    TCellReader(const std::vector<TSheetTileset> &sheets, const TTiledLayer &layer) : FSheets(sheets), FLayer(layer)
    {
        // The layer must hold exactly one gid per cell; checking this once here covers every index
        // Tile computes.
        const std::size_t cells = std::size_t(MapCols) * MapRows;
        if (layer.Gids.size() != cells)
            throw ETiledError(u"layer '%1' holds %2 tiles, not %3"_s.arg(layer.Name).arg(layer.Gids.size()).arg(cells));
    }

    // The tile at (col, row), from the pages `pages` allows.
    std::optional<TTile> Tile(int col, int row, std::initializer_list<int> pages) const
    {
        // Gids run row by row, so cell (col, row) is at index row * MapCols + col; with 20
        // columns, cell (3, 2) would read index 43.
        const std::uint32_t gid = FLayer.Gids[std::size_t(row) * MapCols + std::size_t(col)];
        const QString where = u"layer '%1', cell %2 %3"_s.arg(FLayer.Name).arg(col).arg(row);
        if (gid & TransformBits)
            throw ETiledError(where + u": the tile is flipped or rotated, which the game cannot draw"_s);
        // Gid 0 is an empty cell.
        if (gid == 0)
            return std::nullopt;
        // The first sheet whose first gid is not above the gid holds it, because the sheets are
        // sorted highest first. The comparison is done in 64 bits so that an int first gid and an
        // unsigned gid compare by value.
        const auto sheet = std::ranges::find_if(
            FSheets, [gid](const TSheetTileset &s) { return s.Tileset->FirstGid <= std::int64_t(gid); });
        if (sheet == FSheets.end())
            throw ETiledError(where + u": tile %1 belongs to no tileset"_s.arg(gid));
        // The top four bits are clear by now, so the difference fits an int, and it is never
        // negative because FirstGid is at most the gid; that is why only the upper bound is
        // checked below.
        const int id = int(gid - std::uint32_t(sheet->Tileset->FirstGid));
        if (!sheet->Page)
            throw ETiledError(where +
                              u": a tile of tileset '%1', which is not %2"_s.arg(sheet->Tileset->Name, SheetNames()));
        // Each layer names the pages it accepts: the ground layer only the ground page, the
        // objects layer the building and box pages.
        if (std::ranges::find(pages, *sheet->Page) == pages.end())
            throw ETiledError(where +
                              u": a tile of tileset '%1' does not belong in this layer"_s.arg(sheet->Tileset->Name));
        if (id >= PagePatternCount(*sheet->Page))
            throw ETiledError(where + u": tileset '%1' has no tile %2"_s.arg(sheet->Tileset->Name).arg(id));
        return TTile{*sheet->Page, id};
    }

private:
    const std::vector<TSheetTileset> &FSheets;
    const TTiledLayer &FLayer;
};

// A tile left out leaves its cell without an object.
std::optional<TTile> KeptObject(const std::vector<TSheetTileset> &sheets, const std::optional<TTile> &tile)
{
    if (!tile)
        return tile;
    // Finds the sheet by page. The tile came from TCellReader, which found it among these same
    // sheets, so a sheet with that page is present.
    const auto sheet = std::ranges::find(sheets, std::optional(tile->Page), &TSheetTileset::Page);
    // Drops the tile when ReadSheetFlags put its pattern in LeftOut.
    return sheet->LeftOut.contains(tile->Pattern) ? std::nullopt : tile;
}

// Takes the object's position as a pixel point and throws unless 0 <= X < FieldWidth and 0 <= Y <
// FieldHeight. The fraction is then dropped, so (12.7, 3.2) becomes (12, 3).
TPlayerStart PointOf(const TTiledObject &object)
{
    const QString where = u"layer '%1', object '%2'"_s.arg(PlayersLayerName, object.Name);
    const bool onField = object.X >= 0 && object.X < FieldWidth && object.Y >= 0 && object.Y < FieldHeight;
    if (!onField)
        throw ETiledError(where + u": (%1, %2) lies outside the %3 x %4 field"_s.arg(object.X)
                                      .arg(object.Y)
                                      .arg(FieldWidth)
                                      .arg(FieldHeight));
    return {int(std::floor(object.X)), int(std::floor(object.Y))};
}

// A name's place in PlayerObjectNames gives the player index; found tracks each index so that a
// name used twice throws, while any other object only produces a warning.
void ReadPlayers(const TTiledLayer &layer, TMapTiles &tiles, std::vector<std::string> &warnings)
{
    std::array<bool, 2> found{};
    for (const TTiledObject &object : layer.Objects) {
        const auto named = std::ranges::find(PlayerObjectNames, QStringView(object.Name));
        // The index is computed before the end check but is used only after that check passes.
        const auto player = std::size_t(named - PlayerObjectNames.begin());
        if (named == PlayerObjectNames.end()) {
            warnings.push_back(u"layer '%1', object '%2' ignored"_s.arg(layer.Name, object.Name).toStdString());
            continue;
        }
        if (found[player])
            throw ETiledError(u"layer '%1' holds two objects named '%2'"_s.arg(layer.Name, object.Name));
        found[player] = true;
        tiles.Points[player] = PointOf(object);
    }
}
} // namespace

TImportedMap MapOfTiledMap(const TTiledMap &map)
{
    // Runs first, so size and orientation mismatches are reported before any tileset or layer
    // error.
    RequireField(map);
    TImportedMap imported;
    IgnoreProperties(map.Properties, u"the map"_s, imported.Warnings);
    const std::vector<TSheetTileset> sheets = FieldTilesets(map, imported.Warnings);
    const TLayers layers = FindLayers(map, imported.Warnings);
    // Both readers check their layer's gid count when constructed, before any cell is read.
    const TCellReader ground(sheets, *layers.Ground), objects(sheets, *layers.Objects);
    TMapTiles tiles;
    for (int row = 0; row < MapRows; ++row) {
        for (int col = 0; col < MapCols; ++col) {
            // Cells are indexed [col][row], the reverse of the gid order in the layer.
            tiles.Cells[col][row].Ground = ground.Tile(col, row, {GroundPage});
            tiles.Cells[col][row].Object = KeptObject(sheets, objects.Tile(col, row, {BuildingPage, BoxPage}));
        }
    }
    if (layers.Players)
        ReadPlayers(*layers.Players, tiles, imported.Warnings);
    // Gives each object tile its flags: those read from the tileset's properties, or else the
    // tool's defaults.
    imported.Document = TilesToMap(tiles, [&](TTile tile) {
        const auto sheet = std::ranges::find(sheets, std::optional(tile.Page), &TSheetTileset::Page);
        const auto flags = sheet->Flags.find(tile.Pattern);
        return flags != sheet->Flags.end() ? flags->second : ToolFlags(tile);
    });
    return imported;
}

// Errors from MapOfTiledMap are rethrown prefixed with the path. Errors from ReadTiledMap pass
// through unchanged, because the read sits outside the try.
TImportedMap ImportTiledFile(const QString &path, TTiledFormat format)
{
    const TTiledMap map = ReadTiledMap(path, format);
    try {
        return MapOfTiledMap(map);
    } catch (const ETiledError &error) {
        throw ETiledError(path.toStdString() + ": " + error.what());
    }
}
