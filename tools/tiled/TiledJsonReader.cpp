/*
 * Parses Tiled's JSON map and tileset files into the TTiledMap structures. ReadRoot parses the
 * text and checks the root type. ReadTiledJson then reads the map fields, every tileset through
 * ReadTileset (which keeps only the source path of an external one) and every layer through
 * ReadLayer. A layer's tile data is read as a plain gid array or through DecodeLayerData. Integer
 * fields pass through WholeNumber, so a fractional or out-of-range value throws ETiledError naming
 * the field, while a missing one takes a default.
 */
#include "TiledFormats.h"

#include "MapGeometry.h"
#include "TiledLayerData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace
{
// A whole number within [low, high]; `fallback` when the value is missing.
double WholeNumber(const QJsonValue &value, const QString &what, double low, double high, double fallback)
{
    // A value that is not a number becomes NaN, which fails every comparison, so strings, booleans
    // and null all throw. For example, 3.5 fails the floor test, and 3e10 is above the int range.
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble(std::nan(""));
    if (!(number >= low && number <= high && number == std::floor(number)))
        throw ETiledError(what + u" is not a whole number"_s);
    return number;
}

// A missing key gives fallback, which is 0 unless the caller passes another value.
int Int(const QJsonObject &object, QStringView key, const QString &where, int fallback = 0)
{
    return int(WholeNumber(object.value(key), where + u": "_s + key.toString(), std::numeric_limits<int>::min(),
                           std::numeric_limits<int>::max(), fallback));
}

// Unlike Int, this keeps fractions and reads a missing value as 0, while any present value that is
// not a number throws.
double Number(const QJsonObject &object, QStringView key, const QString &where)
{
    const QJsonValue value = object.value(key);
    if (!value.isUndefined() && !value.isDouble())
        throw ETiledError(u"%1: %2 is not a number"_s.arg(where, key));
    return value.toDouble();
}

// A property without a type is taken as a string, and a missing or non-array "properties" gives an
// empty list.
TTiledProperties ReadProperties(const QJsonObject &owner)
{
    TTiledProperties properties;
    for (const QJsonValue &item : owner.value(u"properties").toArray()) {
        const QJsonObject property = item.toObject();
        properties.push_back({property.value(u"name").toString(), property.value(u"type").toString(u"string"_s),
                              property.value(u"value").toVariant()});
    }
    return properties;
}

TTiledTileset ReadTilesetBody(const QJsonObject &object)
{
    TTiledTileset tileset;
    tileset.Name = object.value(u"name").toString();
    const QString where = u"tileset '%1'"_s.arg(tileset.Name);
    tileset.TileWidth = Int(object, u"tilewidth", where);
    tileset.TileHeight = Int(object, u"tileheight", where);
    tileset.TileCount = Int(object, u"tilecount", where);
    tileset.Columns = Int(object, u"columns", where);
    tileset.Image = object.value(u"image").toString();
    tileset.ImageWidth = Int(object, u"imagewidth", where);
    tileset.ImageHeight = Int(object, u"imageheight", where);
    tileset.Trans = object.value(u"transparentcolor").toString();
    tileset.Properties = ReadProperties(object);
    for (const QJsonValue &item : object.value(u"tiles").toArray()) {
        const QJsonObject tile = item.toObject();
        // Per-tile properties are keyed by local id, so a later entry with the same id replaces an
        // earlier one.
        tileset.TileProperties[Int(tile, u"id", where)] = ReadProperties(tile);
    }
    return tileset;
}

TTiledTileset ReadTileset(const QJsonObject &object)
{
    TTiledTileset tileset;
    // An external tileset keeps only its source path, and its other fields stay at their defaults.
    if (object.contains(u"source"))
        tileset.Source = object.value(u"source").toString();
    else
        tileset = ReadTilesetBody(object);
    // firstgid is read in both cases and defaults to 1.
    tileset.FirstGid = Int(object, u"firstgid", u"a tileset"_s, 1);
    return tileset;
}

// Each entry must be a whole number in the 32-bit unsigned range, so gids with their top bits set
// are kept for the importer to reject.
std::vector<std::uint32_t> ReadGidArray(const QJsonArray &data)
{
    std::vector<std::uint32_t> gids;
    for (const QJsonValue &value : data)
        gids.push_back(
            std::uint32_t(WholeNumber(value, u"a tile id"_s, 0, std::numeric_limits<std::uint32_t>::max(), 0)));
    return gids;
}

void ReadTileData(const QJsonObject &object, TTiledLayer &layer, const QString &where)
{
    const QJsonValue data = object.value(u"data");
    try {
        // The size is checked before any decoding, so a layer of the wrong size fails without its
        // data being read; for encoded data the count also bounds how much is decoded.
        const std::size_t count = FieldLayerTiles(layer.Width, layer.Height);
        if (data.isArray())
            layer.Gids = ReadGidArray(data.toArray());
        else
            layer.Gids = DecodeLayerData(object.value(u"encoding").toString(u"base64"_s),
                                         object.value(u"compression").toString(), data.toString().toLatin1(), count);
    } catch (const ETiledError &error) {
        // Prefixes the layer's name so that a decoding error says which layer failed.
        throw ETiledError(where + u": "_s + QString::fromStdString(error.what()));
    }
}

TTiledObject ReadObject(const QJsonObject &object, const QString &where)
{
    // x and y keep their fractions; "point" is false when absent.
    return {Int(object, u"id", where), object.value(u"name").toString(), Number(object, u"x", where),
            Number(object, u"y", where), object.value(u"point").toBool()};
}

TTiledLayer ReadLayer(const QJsonObject &object)
{
    // Only tile layers decode data, while an object list is read for any layer that has one.
    TTiledLayer layer{.Type = object.value(u"type").toString(), .Name = object.value(u"name").toString()};
    const QString where = u"layer '%1'"_s.arg(layer.Name);
    layer.Id = Int(object, u"id", where);
    layer.Width = Int(object, u"width", where);
    layer.Height = Int(object, u"height", where);
    layer.Properties = ReadProperties(object);
    if (layer.Type == u"tilelayer")
        ReadTileData(object, layer, where);
    for (const QJsonValue &item : object.value(u"objects").toArray())
        layer.Objects.push_back(ReadObject(item.toObject(), where));
    return layer;
}

QJsonObject ReadRoot(const QByteArray &text, QStringView type)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        throw ETiledError(u"not JSON: %1 at byte %2"_s.arg(error.errorString()).arg(error.offset));
    const QJsonObject root = document.object();
    // A missing "type" counts as the expected one, so only a present, different type fails.
    const QString found = root.value(u"type").toString(type.toString());
    if (!document.isObject() || found != type)
        throw ETiledError(u"not a Tiled %1"_s.arg(type));
    return root;
}
} // namespace

TTiledMap ReadTiledJson(const QByteArray &text)
{
    const QJsonObject root = ReadRoot(text, u"map");
    const QString where = u"the map"_s;
    // An infinite map keeps its cells in chunks, which no fixed-size field can take.
    if (root.value(u"infinite").toBool())
        throw ETiledError(u"the map is infinite; a map has a fixed size of %1 x %2 tiles"_s.arg(MapCols).arg(MapRows));
    TTiledMap map;
    map.Orientation = root.value(u"orientation").toString();
    map.Width = Int(root, u"width", where);
    map.Height = Int(root, u"height", where);
    map.TileWidth = Int(root, u"tilewidth", where);
    map.TileHeight = Int(root, u"tileheight", where);
    map.BackgroundColor = root.value(u"backgroundcolor").toString();
    // Both next ids default to 1 when absent.
    map.NextLayerId = Int(root, u"nextlayerid", where, 1);
    map.NextObjectId = Int(root, u"nextobjectid", where, 1);
    map.Properties = ReadProperties(root);
    for (const QJsonValue &item : root.value(u"tilesets").toArray())
        map.Tilesets.push_back(ReadTileset(item.toObject()));
    for (const QJsonValue &item : root.value(u"layers").toArray())
        map.Layers.push_back(ReadLayer(item.toObject()));
    return map;
}

TTiledTileset ReadTiledJsonTileset(const QByteArray &text)
{
    // A standalone tileset file has no firstgid, so its FirstGid keeps the default of 1.
    return ReadTilesetBody(ReadRoot(text, u"tileset"));
}
