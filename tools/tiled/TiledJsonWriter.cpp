/*
 * Writes a TTiledMap as indented Tiled JSON in the shape the reader takes back. WriteTiledJson
 * builds the root object with a fixed render order and compression level, then appends each
 * tileset through TilesetJson and each layer through LayerJson. The background colour, transparent
 * colour, properties and per-tile entries are written only when they are non-empty. Tile layer
 * data is always written as a plain array of gids, never encoded or compressed.
 */
#include "TiledFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The JSON format version Tiled 1.8 writes, the oldest release this was checked with.
const QString JsonVersion = u"1.8"_s;

// Values go through QJsonValue::fromVariant, so their JSON type follows the QVariant's type, not
// the property's Tiled type name.
QJsonArray PropertiesJson(const TTiledProperties &properties)
{
    QJsonArray array;
    for (const TTiledProperty &property : properties)
        array.append(QJsonObject{{u"name"_s, property.Name},
                                 {u"type"_s, property.Type},
                                 {u"value"_s, QJsonValue::fromVariant(property.Value)}});
    return array;
}

void PutProperties(QJsonObject &owner, const TTiledProperties &properties)
{
    if (!properties.empty())
        owner.insert(u"properties"_s, PropertiesJson(properties));
}

QJsonObject TilesetJson(const TTiledTileset &tileset)
{
    // Margin and spacing are always written as 0, whatever the source file held.
    QJsonObject object{{u"firstgid"_s, tileset.FirstGid},
                       {u"name"_s, tileset.Name},
                       {u"tilewidth"_s, tileset.TileWidth},
                       {u"tileheight"_s, tileset.TileHeight},
                       {u"tilecount"_s, tileset.TileCount},
                       {u"columns"_s, tileset.Columns},
                       {u"image"_s, tileset.Image},
                       {u"imagewidth"_s, tileset.ImageWidth},
                       {u"imageheight"_s, tileset.ImageHeight},
                       {u"margin"_s, 0},
                       {u"spacing"_s, 0}};
    if (!tileset.Trans.isEmpty())
        object.insert(u"transparentcolor"_s, tileset.Trans);
    PutProperties(object, tileset.Properties);
    QJsonArray tiles;
    // Each tile with properties becomes one entry under "tiles", in ascending id order because
    // TileProperties is a std::map.
    for (const auto &[id, properties] : tileset.TileProperties)
        tiles.append(QJsonObject{{u"id"_s, id}, {u"properties"_s, PropertiesJson(properties)}});
    if (!tiles.isEmpty())
        object.insert(u"tiles"_s, tiles);
    return object;
}

QJsonObject ObjectJson(const TTiledObject &object)
{
    // Every object is written with zero size, zero rotation and an empty type; only "point" is
    // optional.
    QJsonObject json{{u"id"_s, object.Id}, {u"name"_s, object.Name}, {u"type"_s, u""_s},
                     {u"x"_s, object.X},   {u"y"_s, object.Y},       {u"width"_s, 0},
                     {u"height"_s, 0},     {u"rotation"_s, 0},       {u"visible"_s, true}};
    if (object.Point)
        json.insert(u"point"_s, true);
    return json;
}

QJsonObject LayerJson(const TTiledLayer &layer)
{
    QJsonObject object{{u"id"_s, layer.Id}, {u"name"_s, layer.Name}, {u"type"_s, layer.Type},
                       {u"opacity"_s, 1},   {u"visible"_s, true},    {u"x"_s, 0},
                       {u"y"_s, 0}};
    PutProperties(object, layer.Properties);
    if (layer.Type == u"tilelayer") {
        QJsonArray data;
        for (const std::uint32_t gid : layer.Gids)
            data.append(qint64(gid));
        object.insert(u"data"_s, data);
        object.insert(u"width"_s, layer.Width);
        object.insert(u"height"_s, layer.Height);
    } else {
        QJsonArray objects;
        for (const TTiledObject &item : layer.Objects)
            objects.append(ObjectJson(item));
        object.insert(u"objects"_s, objects);
        object.insert(u"draworder"_s, u"topdown"_s);
    }
    return object;
}
} // namespace

QByteArray WriteTiledJson(const TTiledMap &map)
{
    // "infinite" comes from the map, while width and height give its fixed size.
    QJsonObject root{{u"type"_s, u"map"_s},
                     {u"version"_s, JsonVersion},
                     {u"orientation"_s, map.Orientation},
                     {u"renderorder"_s, u"right-down"_s},
                     {u"width"_s, map.Width},
                     {u"height"_s, map.Height},
                     {u"tilewidth"_s, map.TileWidth},
                     {u"tileheight"_s, map.TileHeight},
                     {u"infinite"_s, map.Infinite},
                     {u"compressionlevel"_s, -1},
                     {u"nextlayerid"_s, map.NextLayerId},
                     {u"nextobjectid"_s, map.NextObjectId}};
    if (!map.BackgroundColor.isEmpty())
        root.insert(u"backgroundcolor"_s, map.BackgroundColor);
    PutProperties(root, map.Properties);
    QJsonArray tilesets;
    for (const TTiledTileset &tileset : map.Tilesets)
        tilesets.append(TilesetJson(tileset));
    root.insert(u"tilesets"_s, tilesets);
    QJsonArray layers;
    for (const TTiledLayer &layer : map.Layers)
        layers.append(LayerJson(layer));
    root.insert(u"layers"_s, layers);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
