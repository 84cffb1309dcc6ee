/*
 * Turns a TTiledMap into TMX text, the XML map file of Tiled. WriteTmx opens one QXmlStreamWriter
 * over a byte array and hands it to helpers that each write one element with its attributes and
 * children: first the map's attributes and properties, then every tileset, then every layer in the
 * map's order. Tile layers get CSV data and all other layers become object groups. The helpers
 * share only the writer, so the order of the calls is the order of the elements in the file, and
 * each helper closes what it opens.
 */
#include "TiledFormats.h"

#include "TiledLayerData.h"

#include <QXmlStreamWriter>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The format version of the TMX that Tiled 1.8 writes, the oldest release this was checked with.
const QString TmxVersion = u"1.8"_s;

// An empty list writes nothing at all, so no empty properties element appears; otherwise each
// entry becomes one empty property element carrying its name, type and value as text.
void WriteProperties(QXmlStreamWriter &xml, const TTiledProperties &properties)
{
    if (properties.empty())
        return;
    xml.writeStartElement(u"properties"_s);
    for (const TTiledProperty &property : properties) {
        xml.writeEmptyElement(u"property"_s);
        xml.writeAttribute(u"name"_s, property.Name);
        xml.writeAttribute(u"type"_s, property.Type);
        xml.writeAttribute(u"value"_s, property.Value.toString());
    }
    xml.writeEndElement();
}

void WriteTileset(QXmlStreamWriter &xml, const TTiledTileset &tileset)
{
    xml.writeStartElement(u"tileset"_s);
    xml.writeAttribute(u"firstgid"_s, QString::number(tileset.FirstGid));
    xml.writeAttribute(u"name"_s, tileset.Name);
    xml.writeAttribute(u"tilewidth"_s, QString::number(tileset.TileWidth));
    xml.writeAttribute(u"tileheight"_s, QString::number(tileset.TileHeight));
    xml.writeAttribute(u"tilecount"_s, QString::number(tileset.TileCount));
    xml.writeAttribute(u"columns"_s, QString::number(tileset.Columns));
    WriteProperties(xml, tileset.Properties);
    // The image element is written empty, and the attributes below still land on it because
    // QXmlStreamWriter keeps a start tag open for attributes until the next element or text is
    // written.
    xml.writeEmptyElement(u"image"_s);
    xml.writeAttribute(u"source"_s, tileset.Image);
    // Tiled leaves the '#' out of trans.
    if (!tileset.Trans.isEmpty())
        xml.writeAttribute(u"trans"_s, tileset.Trans.mid(1));
    xml.writeAttribute(u"width"_s, QString::number(tileset.ImageWidth));
    xml.writeAttribute(u"height"_s, QString::number(tileset.ImageHeight));
    // Each entry gets a tile element holding only its properties, in the container's order; an
    // entry with an empty list still writes an empty tile element with just its id.
    for (const auto &[id, properties] : tileset.TileProperties) {
        xml.writeStartElement(u"tile"_s);
        xml.writeAttribute(u"id"_s, QString::number(id));
        WriteProperties(xml, properties);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteTileLayer(QXmlStreamWriter &xml, const TTiledLayer &layer)
{
    xml.writeStartElement(u"layer"_s);
    xml.writeAttribute(u"id"_s, QString::number(layer.Id));
    xml.writeAttribute(u"name"_s, layer.Name);
    xml.writeAttribute(u"width"_s, QString::number(layer.Width));
    xml.writeAttribute(u"height"_s, QString::number(layer.Height));
    WriteProperties(xml, layer.Properties);
    xml.writeStartElement(u"data"_s);
    xml.writeAttribute(u"encoding"_s, u"csv"_s);
    // The gids go out as one CSV text laid out by the layer's Width, taken as Latin-1 from the
    // bytes CsvLayerData returns.
    xml.writeCharacters(QString::fromLatin1(CsvLayerData(layer.Gids, layer.Width)));
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteObjectLayer(QXmlStreamWriter &xml, const TTiledLayer &layer)
{
    xml.writeStartElement(u"objectgroup"_s);
    xml.writeAttribute(u"id"_s, QString::number(layer.Id));
    xml.writeAttribute(u"name"_s, layer.Name);
    WriteProperties(xml, layer.Properties);
    for (const TTiledObject &object : layer.Objects) {
        xml.writeStartElement(u"object"_s);
        xml.writeAttribute(u"id"_s, QString::number(object.Id));
        xml.writeAttribute(u"name"_s, object.Name);
        xml.writeAttribute(u"x"_s, QString::number(object.X));
        xml.writeAttribute(u"y"_s, QString::number(object.Y));
        // A point object is an object element with an empty point child; other objects carry only
        // id, name, x and y, with no size.
        if (object.Point)
            xml.writeEmptyElement(u"point"_s);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Writes attributes only, so it must run right after the map element opens and before any child
// element, or the writer can no longer attach them. The version is always TmxVersion and
// renderorder always right-down, whatever the map holds, and backgroundcolor is left out when it
// is empty.
void WriteMapAttributes(QXmlStreamWriter &xml, const TTiledMap &map)
{
    xml.writeAttribute(u"version"_s, TmxVersion);
    xml.writeAttribute(u"orientation"_s, map.Orientation);
    xml.writeAttribute(u"renderorder"_s, u"right-down"_s);
    xml.writeAttribute(u"width"_s, QString::number(map.Width));
    xml.writeAttribute(u"height"_s, QString::number(map.Height));
    xml.writeAttribute(u"tilewidth"_s, QString::number(map.TileWidth));
    xml.writeAttribute(u"tileheight"_s, QString::number(map.TileHeight));
    xml.writeAttribute(u"infinite"_s, map.Infinite ? u"1"_s : u"0"_s);
    if (!map.BackgroundColor.isEmpty())
        xml.writeAttribute(u"backgroundcolor"_s, map.BackgroundColor);
    xml.writeAttribute(u"nextlayerid"_s, QString::number(map.NextLayerId));
    xml.writeAttribute(u"nextobjectid"_s, QString::number(map.NextObjectId));
}
} // namespace

QByteArray WriteTmx(const TTiledMap &map)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    // An indent of one space per level, with one element per line.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(u"map"_s);
    WriteMapAttributes(xml, map);
    WriteProperties(xml, map.Properties);
    for (const TTiledTileset &tileset : map.Tilesets)
        WriteTileset(xml, tileset);
    for (const TTiledLayer &layer : map.Layers) {
        // Only a layer whose Type is exactly "tilelayer" is written as tile data; any other type,
        // including an unknown one, becomes an objectgroup.
        if (layer.Type == u"tilelayer")
            WriteTileLayer(xml, layer);
        else
            WriteObjectLayer(xml, layer);
    }
    xml.writeEndElement();
    // Closes any element still open and ends the document before the bytes are returned.
    xml.writeEndDocument();
    return text;
}
