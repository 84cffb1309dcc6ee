#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A Tiled map as far as the bridge reads and writes it, the same for TMX and JSON: the
// readers fill it from either format, the writers write it to either, and only the mapping
// to and from a map document knows what the layers and tilesets mean.

/// A custom property: its name, Tiled's type name ("int", "bool", "string", ...) and value.
struct TTiledProperty
{
    QString Name;
    QString Type;
    QVariant Value;
};
using TTiledProperties = std::vector<TTiledProperty>;

/// A tileset cut from one picture.
struct TTiledTileset
{
    int FirstGid = 1;
    QString Source{}; ///< the tileset's own file, relative to the map; empty when embedded
    QString Name{};
    int TileWidth = 0;
    int TileHeight = 0;
    int TileCount = 0;
    int Columns = 0;
    QString Image{}; ///< the picture's path, relative to the map
    int ImageWidth = 0;
    int ImageHeight = 0;
    QString Trans{}; ///< the colour drawn as transparent, "#rrggbb"; empty for none
    TTiledProperties Properties{};
    std::map<int, TTiledProperties> TileProperties{}; ///< by local tile id
};

/// An object of an object layer; only its name and place matter here.
struct TTiledObject
{
    int Id = 0;
    QString Name{};
    double X = 0;
    double Y = 0;
    bool Point = false;
};

/// A layer: a tile layer ("tilelayer") holds one global tile id per cell, row by row; an
/// object layer ("objectgroup") its objects; any other kind ("imagelayer", "group") only
/// its name.
struct TTiledLayer
{
    int Id = 0;
    QString Type{};
    QString Name{};
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Gids{};
    std::vector<TTiledObject> Objects{};
    TTiledProperties Properties{};
};

struct TTiledMap
{
    QString Orientation{};
    int Width = 0;
    int Height = 0;
    int TileWidth = 0;
    int TileHeight = 0;
    bool Infinite = false;
    QString BackgroundColor{}; ///< "#rrggbb"; empty for none
    std::vector<TTiledTileset> Tilesets{};
    std::vector<TTiledLayer> Layers{};
    TTiledProperties Properties{};
    int NextLayerId = 1;
    int NextObjectId = 1;
};

/// A Tiled file that cannot become a map (exit status 1): what is wrong and where.
class ETiledError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    explicit ETiledError(const QString &what) : std::runtime_error(what.toStdString()) {}
};
