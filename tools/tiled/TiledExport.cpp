/*
 * Builds the Tiled map of a field's tiles and points its tilesets' pictures at a folder.
 * TiledMapOfTiles starts from the sheet tilesets and adds the ground and objects tile layers,
 * whose cells are turned into gids by Gid. With players it also adds an object layer of start
 * points, and then it sets the next free layer id.
 */
#include "TiledExport.h"

#include "TiledNames.h"
#include "TiledSheets.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Tiled's layers run row by row, the map's cells column by column.
template <typename TGidOf> TTiledLayer TileLayer(int id, QStringView name, TGidOf gidOf)
{
    // Cells are indexed [col][row] but Gids run row by row, so the column is the inner loop: the
    // cell at col 2, row 1 lands at index 1 * MapCols + 2.
    TTiledLayer layer{.Id = id, .Type = u"tilelayer"_s, .Name = name.toString(), .Width = MapCols, .Height = MapRows};
    for (int row = 0; row < MapRows; ++row)
        for (int col = 0; col < MapCols; ++col)
            layer.Gids.push_back(gidOf(col, row));
    return layer;
}

std::uint32_t Gid(const std::vector<TTiledTileset> &tilesets, const std::optional<TTile> &tile)
{
    // An empty cell is gid 0. Otherwise the tile's Page picks the tileset and Pattern is added to
    // its FirstGid, so FirstGid 1 with Pattern 5 gives 6; Page must be a valid index into
    // tilesets.
    return tile ? std::uint32_t(tilesets[std::size_t(tile->Page)].FirstGid + tile->Pattern) : 0;
}

TTiledLayer PlayersLayer(int id, const TMapTiles &tiles, int &nextObjectId)
{
    TTiledLayer layer{.Id = id, .Type = u"objectgroup"_s, .Name = PlayersLayerName.toString()};
    // Objects take their ids from nextObjectId and advance it, so the map's NextObjectId stays
    // past the last id used; a player without a start gets no object.
    for (int player = 0; player < 2; ++player) {
        if (const auto &point = tiles.Points[player])
            layer.Objects.push_back(
                {nextObjectId++, PlayerObjectNames[player].toString(), double(point->X), double(point->Y), true});
    }
    return layer;
}
} // namespace

TTiledMap TiledMapOfTiles(const TMapTiles &tiles, bool players)
{
    TTiledMap map{.Orientation = u"orthogonal"_s,
                  .Width = MapCols,
                  .Height = MapRows,
                  .TileWidth = CellSize,
                  .TileHeight = CellSize,
                  .BackgroundColor = u"#000000"_s,
                  .Tilesets = SheetTilesets()};
    map.Layers.push_back(TileLayer(1, GroundLayerName,
                                   [&](int col, int row) { return Gid(map.Tilesets, tiles.Cells[col][row].Ground); }));
    map.Layers.push_back(TileLayer(2, ObjectsLayerName,
                                   [&](int col, int row) { return Gid(map.Tilesets, tiles.Cells[col][row].Object); }));
    if (players)
        map.Layers.push_back(PlayersLayer(3, tiles, map.NextObjectId));
    // The layer ids are 1, 2 and sometimes 3, so the next free id is the count plus one.
    map.NextLayerId = int(map.Layers.size()) + 1;
    return map;
}

void NameSheetPicturesIn(TTiledMap &map, const QString &folder)
{
    // Each image name is resolved against folder into an absolute path.
    for (TTiledTileset &tileset : map.Tilesets)
        tileset.Image = QDir(folder).absoluteFilePath(tileset.Image);
}
