/*
 * Parses TMX map text and TSX tileset text into TTiledMap and TTiledTileset with QXmlStreamReader.
 * Each Read function is entered with the reader on its element's start tag and leaves after that
 * element's end tag, through a readNextStartElement loop or skipCurrentElement, so the caller's
 * loop goes on at the next sibling. Unknown children are skipped rather than rejected. Failures
 * throw ETiledError carrying the reader's line, and failures in layer data also get the layer's
 * name. Once the root has been read, the rest of the text is drained so that trailing XML errors
 * are still reported.
 */
#include "TiledFormats.h"

#include "MapGeometry.h"
#include "TiledLayerData.h"

#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace
{
[[noreturn]] void Fail(const QXmlStreamReader &xml, const QString &what)
{
    throw ETiledError(u"line %1: %2"_s.arg(xml.lineNumber()).arg(what).toStdString());
}

QString Attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

// A missing or empty attribute gives `fallback`, while text that is not an int throws; so an
// absent firstgid reads as 1.
int IntAttribute(const QXmlStreamReader &xml, QLatin1StringView name, int fallback = 0)
{
    const QStringView text = xml.attributes().value(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        Fail(xml, u"%1 of <%2> is '%3', not a whole number"_s.arg(name, xml.name(), text));
    return value;
}

double NumberAttribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    const QStringView text = xml.attributes().value(name);
    bool ok = text.isEmpty();
    const double value = ok ? 0 : text.toDouble(&ok);
    if (!ok)
        Fail(xml, u"%1 of <%2> is '%3', not a number"_s.arg(name, xml.name(), text));
    return value;
}

// A value of several lines is the element's text instead of its value attribute.
TTiledProperty ReadProperty(QXmlStreamReader &xml)
{
    TTiledProperty property{Attribute(xml, "name"_L1), Attribute(xml, "type"_L1), {}};
    if (property.Type.isEmpty())
        property.Type = u"string"_s;
    // The value attribute has to be taken before readElementText, which moves the reader to the
    // end tag, where attributes() no longer describes this element.
    const bool inAttribute = xml.attributes().hasAttribute("value"_L1);
    const QString value = Attribute(xml, "value"_L1);
    const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
    // A present value attribute wins, even when it is empty; an absent one leaves the element
    // text.
    property.Value = inAttribute ? value : text;
    return property;
}

TTiledProperties ReadProperties(QXmlStreamReader &xml)
{
    TTiledProperties properties;
    // Returns false at the end tag of <properties>, which ends the loop with the element consumed.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"property")
            properties.push_back(ReadProperty(xml));
        else
            xml.skipCurrentElement();
    }
    return properties;
}

void ReadTileProperties(QXmlStreamReader &xml, TTiledTileset &tileset)
{
    // A tile without an id is filed under id 0.
    const int id = IntAttribute(xml, "id"_L1);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"properties")
            tileset.TileProperties[id] = ReadProperties(xml);
        else
            xml.skipCurrentElement();
    }
}

void ReadImage(QXmlStreamReader &xml, TTiledTileset &tileset)
{
    tileset.Image = Attribute(xml, "source"_L1);
    tileset.ImageWidth = IntAttribute(xml, "width"_L1);
    tileset.ImageHeight = IntAttribute(xml, "height"_L1);
    const QString trans = Attribute(xml, "trans"_L1);
    // Stores trans with a leading '#': "ff00ff" becomes "#ff00ff". Empty text stays empty, meaning
    // no key colour, and the writer strips the '#' again.
    tileset.Trans = trans.isEmpty() || trans.startsWith(u'#') ? trans : u'#' + trans;
    xml.skipCurrentElement();
}

// The attributes and children a tileset has in a map and in a file of its own alike.
TTiledTileset ReadTilesetBody(QXmlStreamReader &xml)
{
    TTiledTileset tileset;
    tileset.Name = Attribute(xml, "name"_L1);
    tileset.TileWidth = IntAttribute(xml, "tilewidth"_L1);
    tileset.TileHeight = IntAttribute(xml, "tileheight"_L1);
    tileset.TileCount = IntAttribute(xml, "tilecount"_L1);
    tileset.Columns = IntAttribute(xml, "columns"_L1);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"image")
            ReadImage(xml, tileset);
        else if (xml.name() == u"tile")
            ReadTileProperties(xml, tileset);
        else if (xml.name() == u"properties")
            tileset.Properties = ReadProperties(xml);
        else
            xml.skipCurrentElement();
    }
    return tileset;
}

TTiledTileset ReadTileset(QXmlStreamReader &xml)
{
    // An absent firstgid counts as 1.
    const int firstGid = IntAttribute(xml, "firstgid"_L1, 1);
    const QString source = Attribute(xml, "source"_L1);
    TTiledTileset tileset;
    if (source.isEmpty()) {
        // An inline tileset is read in full; one with a source keeps only Source and FirstGid
        // here, and its element is skipped.
        tileset = ReadTilesetBody(xml);
    } else {
        tileset.Source = source;
        xml.skipCurrentElement();
    }
    // Set after the branch because ReadTilesetBody returns a whole new tileset.
    tileset.FirstGid = firstGid;
    return tileset;
}

// Without an encoding, Tiled writes one <tile gid="..."/> per cell.
std::vector<std::uint32_t> ReadTileElements(QXmlStreamReader &xml, std::size_t count)
{
    std::vector<std::uint32_t> gids;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"tile") {
            bool ok = true;
            const QStringView gid = xml.attributes().value("gid"_L1);
            // A tile with no gid is an empty cell, 0.
            gids.push_back(gid.isEmpty() ? 0 : gid.toUInt(&ok));
            if (!ok)
                Fail(xml, u"gid '%1' is not a tile id"_s.arg(gid));
            // Checked after each push, so with `count` 4 the fifth tile fails; fewer tiles than
            // `count` are returned as they are.
            if (gids.size() > count)
                Fail(xml, u"the layer data holds more than %1 tiles"_s.arg(count));
        }
        // Closes every child, whether it was a tile or not.
        xml.skipCurrentElement();
    }
    return gids;
}

// Runs `step` on the data of `layer`, its failure told as at that layer's data.
template <typename TStep> auto InLayerData(int line, const TTiledLayer &layer, TStep step)
{
    try {
        return step();
    } catch (const ETiledError &error) {
        throw ETiledError(u"line %1: layer '%2': "_s.arg(line).arg(layer.Name).toStdString() + error.what());
    }
}

std::vector<std::uint32_t> ReadData(QXmlStreamReader &xml, const TTiledLayer &layer)
{
    const QString encoding = Attribute(xml, "encoding"_L1);
    const QString compression = Attribute(xml, "compression"_L1);
    // The line is taken before readElementText moves the reader past the data.
    const int line = int(xml.lineNumber());
    // FieldLayerTiles may throw for the layer's size, so it is wrapped to name the layer.
    const std::size_t count = InLayerData(line, layer, [&] { return FieldLayerTiles(layer.Width, layer.Height); });
    // With no encoding the cells come as child elements, not as text.
    if (encoding.isEmpty())
        return ReadTileElements(xml, count);
    const QByteArray text = xml.readElementText().toUtf8();
    if (xml.hasError())
        Fail(xml, u"not XML: "_s + xml.errorString());
    return InLayerData(line, layer, [&] { return DecodeLayerData(encoding, compression, text, count); });
}

TTiledLayer ReadTileLayer(QXmlStreamReader &xml)
{
    // Width and Height are read before the children so that ReadData can work out how many tiles
    // the data must hold.
    TTiledLayer layer{.Id = IntAttribute(xml, "id"_L1),
                      .Type = u"tilelayer"_s,
                      .Name = Attribute(xml, "name"_L1),
                      .Width = IntAttribute(xml, "width"_L1),
                      .Height = IntAttribute(xml, "height"_L1)};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"data")
            layer.Gids = ReadData(xml, layer);
        else if (xml.name() == u"properties")
            layer.Properties = ReadProperties(xml);
        else
            xml.skipCurrentElement();
    }
    return layer;
}

TTiledObject ReadObject(QXmlStreamReader &xml)
{
    TTiledObject object{IntAttribute(xml, "id"_L1), Attribute(xml, "name"_L1), NumberAttribute(xml, "x"_L1),
                        NumberAttribute(xml, "y"_L1), false};
    while (xml.readNextStartElement()) {
        // Once a <point> child is seen, Point stays true for the rest of the children.
        object.Point = object.Point || xml.name() == u"point";
        xml.skipCurrentElement();
    }
    return object;
}

TTiledLayer ReadObjectLayer(QXmlStreamReader &xml)
{
    TTiledLayer layer{.Id = IntAttribute(xml, "id"_L1), .Type = u"objectgroup"_s, .Name = Attribute(xml, "name"_L1)};
    while (xml.readNextStartElement()) {
        if (xml.name() == u"object")
            layer.Objects.push_back(ReadObject(xml));
        else if (xml.name() == u"properties")
            layer.Properties = ReadProperties(xml);
        else
            xml.skipCurrentElement();
    }
    return layer;
}

// Image layers and groups are only named: the bridge has no use for what they hold.
TTiledLayer ReadOtherLayer(QXmlStreamReader &xml)
{
    TTiledLayer layer{
        .Id = IntAttribute(xml, "id"_L1), .Type = xml.name().toString(), .Name = Attribute(xml, "name"_L1)};
    xml.skipCurrentElement();
    return layer;
}

void ReadMapAttributes(QXmlStreamReader &xml, TTiledMap &map)
{
    map.Orientation = Attribute(xml, "orientation"_L1);
    map.Width = IntAttribute(xml, "width"_L1);
    map.Height = IntAttribute(xml, "height"_L1);
    map.TileWidth = IntAttribute(xml, "tilewidth"_L1);
    map.TileHeight = IntAttribute(xml, "tileheight"_L1);
    map.BackgroundColor = Attribute(xml, "backgroundcolor"_L1);
    map.NextLayerId = IntAttribute(xml, "nextlayerid"_L1, 1);
    map.NextObjectId = IntAttribute(xml, "nextobjectid"_L1, 1);
    // An infinite map keeps its cells in chunks, which no fixed-size field can take.
    if (IntAttribute(xml, "infinite"_L1) != 0)
        Fail(xml, u"the map is infinite; a map has a fixed size of %1 x %2 tiles"_s.arg(MapCols).arg(MapRows));
}

void ReadMapChild(QXmlStreamReader &xml, TTiledMap &map)
{
    const QStringView name = xml.name();
    if (name == u"tileset")
        map.Tilesets.push_back(ReadTileset(xml));
    else if (name == u"layer")
        map.Layers.push_back(ReadTileLayer(xml));
    else if (name == u"objectgroup")
        map.Layers.push_back(ReadObjectLayer(xml));
    else if (name == u"imagelayer" || name == u"group")
        map.Layers.push_back(ReadOtherLayer(xml));
    else if (name == u"properties")
        map.Properties = ReadProperties(xml);
    else
        xml.skipCurrentElement();
}

void RequireRoot(QXmlStreamReader &xml, QStringView root)
{
    // An XML error before any start tag is reported as such; otherwise the first element must be
    // named `root`.
    if (!xml.readNextStartElement() && xml.hasError())
        Fail(xml, u"not XML: "_s + xml.errorString());
    if (xml.name() != root)
        Fail(xml, u"the root element is <%1>, not <%2>"_s.arg(xml.name(), root));
}

void RequireWellFormed(QXmlStreamReader &xml)
{
    // Reads to the end so that malformed text after the last element still fails.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        Fail(xml, u"not XML: "_s + xml.errorString());
}
} // namespace

TTiledMap ReadTmx(const QByteArray &text)
{
    QXmlStreamReader xml(text);
    // RequireRoot has to come first: ReadMapAttributes reads the attributes of the current start
    // tag.
    RequireRoot(xml, u"map");
    TTiledMap map;
    ReadMapAttributes(xml, map);
    while (xml.readNextStartElement())
        ReadMapChild(xml, map);
    RequireWellFormed(xml);
    return map;
}

TTiledTileset ReadTsx(const QByteArray &text)
{
    QXmlStreamReader xml(text);
    RequireRoot(xml, u"tileset");
    TTiledTileset tileset = ReadTilesetBody(xml);
    RequireWellFormed(xml);
    return tileset;
}
