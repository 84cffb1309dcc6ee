/*
 * Serialises a TTiledMap into TMX text with QXmlStreamWriter, as the counterpart of ReadTmx. The
 * map element gets its attributes and properties, then every tileset inline, then every layer in
 * order. Attributes have to follow their start tag before any child is written, so each helper
 * opens its element and writes its attributes before its properties or other children. A layer
 * whose Type is "tilelayer" is written with CSV data; a layer of any other Type is written as an
 * objectgroup.
 */
#include "TiledFormats.h"

#include "TiledLayerData.h"

#include <QXmlStreamWriter>

#include <initializer_list>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The format version of the TMX that Tiled 1.8 writes, the oldest release this was checked with.
const QString TmxVersion = u"1.8"_s;

void WriteNumbers(QXmlStreamWriter &xml, std::initializer_list<std::pair<QString, int>> attributes)
{
    // Each pair becomes one attribute, in list order.
    for (const auto &[name, value] : attributes)
        xml.writeAttribute(name, QString::number(value));
}

// Layers and objects open with their id and name.
void StartNamedElement(QXmlStreamWriter &xml, const QString &element, int id, const QString &name)
{
    // The id is written before the name.
    xml.writeStartElement(element);
    WriteNumbers(xml, {{u"id"_s, id}});
    xml.writeAttribute(u"name"_s, name);
}

void WriteProperties(QXmlStreamWriter &xml, const TTiledProperties &properties)
{
    // An empty list writes no <properties> element at all.
    if (properties.empty())
        return;
    xml.writeStartElement(u"properties"_s);
    for (const TTiledProperty &property : properties) {
        xml.writeEmptyElement(u"property"_s);
        xml.writeAttribute(u"name"_s, property.Name);
        xml.writeAttribute(u"type"_s, property.Type);
        // Each value goes out as a value attribute, so a multi-line value read from element text
        // comes back as an attribute.
        xml.writeAttribute(u"value"_s, property.Value.toString());
    }
    xml.writeEndElement();
}

void WriteTileset(QXmlStreamWriter &xml, const TTiledTileset &tileset)
{
    xml.writeStartElement(u"tileset"_s);
    WriteNumbers(xml, {{u"firstgid"_s, tileset.FirstGid}});
    xml.writeAttribute(u"name"_s, tileset.Name);
    WriteNumbers(xml, {{u"tilewidth"_s, tileset.TileWidth},
                       {u"tileheight"_s, tileset.TileHeight},
                       {u"tilecount"_s, tileset.TileCount},
                       {u"columns"_s, tileset.Columns}});
    WriteProperties(xml, tileset.Properties);
    // Written as an empty element; its attributes follow before the next element starts.
    xml.writeEmptyElement(u"image"_s);
    xml.writeAttribute(u"source"_s, tileset.Image);
    // Tiled leaves the '#' out of trans.
    if (!tileset.Trans.isEmpty())
        xml.writeAttribute(u"trans"_s, tileset.Trans.mid(1));
    WriteNumbers(xml, {{u"width"_s, tileset.ImageWidth}, {u"height"_s, tileset.ImageHeight}});
    // Every entry gets a <tile> element, even one whose property list is empty, in the container's
    // iteration order.
    for (const auto &[id, properties] : tileset.TileProperties) {
        xml.writeStartElement(u"tile"_s);
        WriteNumbers(xml, {{u"id"_s, id}});
        WriteProperties(xml, properties);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteTileLayer(QXmlStreamWriter &xml, const TTiledLayer &layer)
{
    StartNamedElement(xml, u"layer"_s, layer.Id, layer.Name);
    WriteNumbers(xml, {{u"width"_s, layer.Width}, {u"height"_s, layer.Height}});
    WriteProperties(xml, layer.Properties);
    xml.writeStartElement(u"data"_s);
    xml.writeAttribute(u"encoding"_s, u"csv"_s);
    // CsvLayerData lays out the gids using the layer's Width; the encoding is written as csv to
    // match.
    xml.writeCharacters(QString::fromLatin1(CsvLayerData(layer.Gids, layer.Width)));
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteObjectLayer(QXmlStreamWriter &xml, const TTiledLayer &layer)
{
    StartNamedElement(xml, u"objectgroup"_s, layer.Id, layer.Name);
    WriteProperties(xml, layer.Properties);
    for (const TTiledObject &object : layer.Objects) {
        StartNamedElement(xml, u"object"_s, object.Id, object.Name);
        // X and Y use QString::number's default formatting.
        xml.writeAttribute(u"x"_s, QString::number(object.X));
        xml.writeAttribute(u"y"_s, QString::number(object.Y));
        if (object.Point)
            xml.writeEmptyElement(u"point"_s);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteMapAttributes(QXmlStreamWriter &xml, const TTiledMap &map)
{
    xml.writeAttribute(u"version"_s, TmxVersion);
    xml.writeAttribute(u"orientation"_s, map.Orientation);
    // Render order is always written as right-down.
    xml.writeAttribute(u"renderorder"_s, u"right-down"_s);
    WriteNumbers(xml, {{u"width"_s, map.Width},
                       {u"height"_s, map.Height},
                       {u"tilewidth"_s, map.TileWidth},
                       {u"tileheight"_s, map.TileHeight}});
    // Written from map.Infinite, although ReadTmx rejects a map whose infinite value is not 0.
    xml.writeAttribute(u"infinite"_s, map.Infinite ? u"1"_s : u"0"_s);
    if (!map.BackgroundColor.isEmpty())
        xml.writeAttribute(u"backgroundcolor"_s, map.BackgroundColor);
    WriteNumbers(xml, {{u"nextlayerid"_s, map.NextLayerId}, {u"nextobjectid"_s, map.NextObjectId}});
}
} // namespace

QByteArray WriteTmx(const TTiledMap &map)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    // Nested elements are indented by one space each.
    xml.setAutoFormattingIndent(1);
    // Writes the XML declaration before the root element.
    xml.writeStartDocument();
    xml.writeStartElement(u"map"_s);
    WriteMapAttributes(xml, map);
    WriteProperties(xml, map.Properties);
    for (const TTiledTileset &tileset : map.Tilesets)
        WriteTileset(xml, tileset);
    for (const TTiledLayer &layer : map.Layers) {
        // Only the exact Type "tilelayer" selects tile data; any other Type falls to the
        // object-group branch.
        if (layer.Type == u"tilelayer")
            WriteTileLayer(xml, layer);
        else
            WriteObjectLayer(xml, layer);
    }
    xml.writeEndElement();
    // Closes any elements still open and ends the document before the bytes are returned.
    xml.writeEndDocument();
    return text;
}
