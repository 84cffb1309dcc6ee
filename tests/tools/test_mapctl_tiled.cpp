// mapctl export and import: a map out to Tiled's TMX or JSON and back, byte for byte.
#include "TiledBridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Both output suffixes are tried for each map. The suffix alone selects the format, since export
// refuses any OUT that does not end in .tmx, .tmj or .json.
const QStringList Formats = {QStringLiteral("tmx"), QStringLiteral("tmj")};

// Every cell the tools can make, one a cell: each ground (none too) under no object, each
// building and each box.
TMapDocument EveryToolCell()
{
    struct Tool
    {
        int Page;
        int Tag;
    };
    // The {0, 0} entry means no object: its page is 0, so the loop leaves the cell with ground
    // only. Then come five buildings (page 1, tags 1-5) and three boxes (page 2, tags 1-3), for
    // nine entries per ground.
    std::vector<Tool> objects = {{0, 0}};
    for (int tag = 1; tag <= 5; ++tag)
        objects.push_back({1, tag});
    for (int tag = 1; tag <= 3; ++tag)
        objects.push_back({2, tag});
    TMapDocument document;
    int at = 0;
    // 6 grounds times 9 tools fill 54 cells in order, from at 0 to at 53.
    for (int ground = 0; ground <= 5; ++ground) {
        for (const Tool &tool : objects) {
            // Cells go across a row of 15 and then wrap. For example, at 53 gives column 53 % 15 =
            // 8 and row 53 / 15 = 3, so all 54 cells fit in rows 0-3.
            const int col = at % 15, row = at / 15;
            // Ground is written straight into the cell, which FMap indexes column first. The
            // object, if any, is applied on top afterwards.
            document.FMap[col][row].GroundIndex = ground;
            if (tool.Page != 0)
                document.ApplyTool(col, row, tool.Page, tool.Tag);
            ++at;
        }
    }
    // The starts are set as well, so the round trip also has to carry player positions.
    document.SetPlayerStart(0, 3, 4);
    document.SetPlayerStart(1, 14, 12);
    return document;
}

// Only player 2's start is moved, to cell 7 0. The players-layer test expects its point at x 280 y
// 0 (7 cells of 40 pixels), and player 1 still at 0 0.
TMapDocument OneStartMoved()
{
    TMapDocument document;
    document.FillGround(2, 5);
    document.SetPlayerStart(1, 7, 0);
    return document;
}

TEST_F(TiledBridgeTest, ExportThenImportGivesBackTheSameMap)
{
    std::vector<std::pair<QString, QStringList>> maps;
    for (const QString &sample : SampleMaps())
        maps.push_back({sample, {}});
    // This guards against SampleMaps finding fewer maps, which would otherwise shrink the test
    // without failing it.
    ASSERT_EQ(maps.size(), 4u);
    maps.push_back({Save(QStringLiteral("every.Map"), EveryToolCell()), {}});
    maps.push_back({Save(QStringLiteral("one-start.Map"), OneStartMoved()), {}});
    maps.push_back({Save(QStringLiteral("empty.Map"), TMapDocument{}), {}});
    // This entry reuses the file the previous entry saved, so it must come after it. It adds
    // --players to force the players layer on a fresh map.
    maps.push_back({Path(QStringLiteral("empty.Map")), {QStringLiteral("--players")}});
    for (const auto &[map, options] : maps) {
        for (const QString &format : Formats) {
            // Each failure is labelled with the map, its options and the format. With no options
            // the label simply has two spaces.
            SCOPED_TRACE((map + u' ' + options.join(u' ') + u' ' + format).toStdString());
            // out.tmx, out.tmj and back.Map are reused, so each round overwrites what the last one
            // wrote.
            const QString out = Path(QStringLiteral("out.") + format);
            const TMapctlRun exported = Export(map, out, options);
            ASSERT_EQ(exported.Status, 0) << exported.Err;
            EXPECT_EQ(exported.Err, "");
            const TMapctlRun imported = Import(out, Path(QStringLiteral("back.Map")));
            ASSERT_EQ(imported.Status, 0) << imported.Err;
            EXPECT_EQ(imported.Err, "");
            // The maps are compared through Image() of the loaded documents. The re-imported map
            // must therefore match the original in everything Image() holds.
            EXPECT_EQ(Load(Path(QStringLiteral("back.Map"))).Image(), Load(map).Image());
        }
    }
}

// The folder of the exported map holds the pictures it names, exactly the program's sheets.
TEST_F(TiledBridgeTest, ExportWritesTheSheetsBesideTheMap)
{
    // The map is exported into a subfolder, so the check shows the sheets land beside the map
    // rather than in the working folder.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("level")));
    const TMapctlRun run = Export(SampleMaps().first(), Path(QStringLiteral("level/a.tmx")));
    ASSERT_EQ(run.Status, 0) << run.Err;
    const QByteArray tmx = ReadText(Path(QStringLiteral("level/a.tmx")));
    for (const char *sheet : {"tile", "building", "box"}) {
        const QString picture = QString::fromLatin1(sheet) + QStringLiteral(".png");
        // Each sheet must be named by its bare file name in a source attribute, which resolves
        // only because the PNG sits next to the TMX.
        EXPECT_TRUE(tmx.contains("source=\"" + picture.toLatin1() + '"')) << sheet;
        // Each written sheet must equal, byte for byte, the copy in the :/assets Qt resources.
        EXPECT_EQ(ReadText(Path(QStringLiteral("level/") + picture)), ReadText(QStringLiteral(":/assets/") + picture))
            << sheet;
    }
}

// The players layer is written whenever a start has moved, so no start is lost, and on
// request for a fresh map, so a designer has the two points to drag.
TEST_F(TiledBridgeTest, PlayersLayerWhenAStartMovedOrAsked)
{
    struct Case
    {
        TMapDocument Map;
        QStringList Options;
        QByteArrayList Points;
    };
    // There are three cases. A fresh map with no option gets no layer. A fresh map with --players
    // gets both points at 0 0. A moved start gets both points written, the unmoved one included.
    const Case cases[] = {
        {TMapDocument{}, {}, {}},
        {TMapDocument{}, {QStringLiteral("--players")}, {"x=\"0\" y=\"0\"", "x=\"0\" y=\"0\""}},
        {OneStartMoved(), {}, {"x=\"0\" y=\"0\"", "x=\"280\" y=\"0\""}},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = Export(Save(QStringLiteral("a.Map"), c.Map), Path(QStringLiteral("a.tmx")), c.Options);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const QByteArray tmx = ReadText(Path(QStringLiteral("a.tmx")));
        // The players object group is detected by its exact opening tag, id 3 included. It must be
        // present exactly when the case lists points.
        EXPECT_EQ(tmx.contains("<objectgroup id=\"3\" name=\"players\">"), !c.Points.isEmpty());
        for (int player = 0; player < c.Points.size(); ++player) {
            const QByteArray name = player == 0 ? "玩家一" : "玩家二";
            // Each player's point is found by the exact name the exporter gives that player,
            // followed directly by its x and y attributes.
            EXPECT_TRUE(tmx.contains("name=\"" + name + "\" " + c.Points[player])) << tmx.toStdString();
        }
    }
}

// ---- What Tiled itself may write for the map after a designer's edits ----

const QRegularExpression CsvData(QStringLiteral("<data encoding=\"csv\">([^<]*)</data>"));

// The CSV text is split on commas, and trimmed() removes the line breaks between rows. An item
// that does not parse becomes 0 through toUInt.
QList<quint32> CsvGids(const QString &csv)
{
    QList<quint32> gids;
    for (const QString &item : csv.split(u','))
        gids << item.trimmed().toUInt();
    return gids;
}

// Every tile layer's CSV data rewritten by `encode`, which gives the new <data> element.
QByteArray RewriteLayers(const QByteArray &tmx, const std::function<QString(const QList<quint32> &)> &encode)
{
    // The match starts from the top again after each replacement.
    QString text = QString::fromUtf8(tmx);
    QRegularExpressionMatch match;
    // The loop ends only because no encoder writes CSV data: Base64Data writes encoding "base64"
    // and TileElements writes a bare <data>, so each replacement takes one match out of play.
    while ((match = CsvData.match(text)).hasMatch())
        text.replace(match.capturedStart(), match.capturedLength(), encode(CsvGids(match.captured(1))));
    return text.toUtf8();
}

// The gids become little-endian bytes, deflated unless windowBits is 0, and then base64. The cases
// pair window bits 15 with "zlib" and 31 with "gzip".
QString Base64Data(const QList<quint32> &gids, const char *compression, int windowBits)
{
    const QByteArray bytes = LittleEndian(gids);
    const QByteArray packed = windowBits == 0 ? bytes : Deflate(bytes, windowBits);
    // *compression tests for an empty C string. An empty string gives no compression attribute,
    // which is the plain base64 case.
    const QString attribute =
        *compression ? QStringLiteral(" compression=\"%1\"").arg(QLatin1StringView(compression)) : QString();
    return QStringLiteral("<data encoding=\"base64\"%1>\n   %2\n  </data>")
        .arg(attribute, QString::fromLatin1(packed.toBase64()));
}

// The XML form writes one <tile> per cell. Gid 0, an empty cell, becomes a bare <tile/> with no
// gid attribute.
QString TileElements(const QList<quint32> &gids)
{
    QString data = QStringLiteral("<data>");
    for (const quint32 gid : gids)
        data += gid == 0 ? QStringLiteral("<tile/>") : QStringLiteral("<tile gid=\"%1\"/>").arg(gid);
    return data + QStringLiteral("</data>");
}

// EXPECT rather than ASSERT: a missing pattern is reported, and the text comes back unchanged. The
// case's own EXPECT_NE then flags that as well.
QByteArray Replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

// The "box" tileset moved into a file of its own, as Tiled's "Export Tileset" leaves it:
// the map without it, and the file.
std::pair<QByteArray, QByteArray> ExternalBoxTileset(const QByteArray &tmx)
{
    // This finds the tileset whose firstgid is 11. The slice ends after the closing tag, because
    // its length is added to the index of "</tileset>".
    const qsizetype start = tmx.indexOf(" <tileset firstgid=\"11\"");
    const qsizetype end = tmx.indexOf("</tileset>", start) + qsizetype(strlen("</tileset>"));
    const QByteArray element = tmx.mid(start, end - start);
    // The map keeps a self-closing reference with firstgid 11, so the gids in its layers still
    // resolve. The TSX file gets an XML declaration and the same element without firstgid, which
    // belongs only to the map's reference.
    return {QByteArray(tmx).replace(element, " <tileset firstgid=\"11\" source=\"box.tsx\"/>"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + QByteArray(element).replace("firstgid=\"11\" ", "")};
}

QByteArray JsonWithExternalBoxTileset(const QByteArray &json, const QString &source)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    QJsonArray tilesets = root.value(u"tilesets").toArray();
    // The third tileset entry (index 2) becomes a reference that keeps firstgid 11. The file it
    // names, box.tsj or box.tsx, is written before the cases run.
    tilesets[2] = QJsonObject{{u"firstgid"_s, 11}, {u"source"_s, source}};
    root.insert(u"tilesets"_s, tilesets);
    return QJsonDocument(root).toJson();
}

// The "box" tileset of a JSON map as a tileset file of its own.
QByteArray JsonBoxTileset(const QByteArray &json)
{
    // The same index-2 entry loses firstgid and gains "type": "tileset" so that it stands alone as
    // a tileset file.
    QJsonObject tileset = QJsonDocument::fromJson(json).object().value(u"tilesets").toArray()[2].toObject();
    tileset.remove(u"firstgid"_s);
    tileset.insert(u"type"_s, u"tileset"_s);
    return QJsonDocument(tileset).toJson();
}

QByteArray MoveObjectsLayerFirst(const QByteArray &tmx)
{
    const qsizetype start = tmx.indexOf(" <layer id=\"2\"");
    // The cut includes the newline after "</layer>". Layer 2 and its line then go in front of
    // layer 1, so import must not depend on layer order.
    const qsizetype end = tmx.indexOf("</layer>", start) + qsizetype(strlen("</layer>\n"));
    const QByteArray layer = tmx.mid(start, end - start);
    QByteArray moved = QByteArray(tmx).remove(start, end - start);
    return moved.insert(moved.indexOf(" <layer id=\"1\""), layer);
}

QByteArray JsonBase64Gzip(const QByteArray &json)
{
    QJsonObject root = QJsonDocument::fromJson(json).object();
    QJsonArray layers = root.value(u"layers").toArray();
    for (qsizetype i = 0; i < layers.size(); ++i) {
        // toObject returns a copy, so the edited layer is written back into layers, and layers
        // into root, before serialising.
        QJsonObject layer = layers[i].toObject();
        // Only tile layers are rewritten. Any other layer type keeps its JSON as exported.
        if (layer.value(u"type").toString() != u"tilelayer")
            continue;
        QList<quint32> gids;
        for (const QJsonValue &gid : layer.value(u"data").toArray())
            gids << quint32(gid.toInteger());
        // The integer array becomes the base64 of gzip-deflated little-endian gids, using the same
        // window bits 31 as the TMX gzip case.
        layer.insert(u"data"_s, QString::fromLatin1(Deflate(LittleEndian(gids), 31).toBase64()));
        layer.insert(u"encoding"_s, u"base64"_s);
        layer.insert(u"compression"_s, u"gzip"_s);
        layers[i] = layer;
    }
    root.insert(u"layers"_s, layers);
    return QJsonDocument(root).toJson();
}

// This matches a <tile> whose only content is a properties block of self-closing property
// elements. Removing every such element leaves tilesets with no per-tile flags, and import must
// still give the same map.
const QRegularExpression
    FlagTiles(QStringLiteral("<tile id=\"\\d+\">\\s*<properties>(\\s*<property [^>]*/>)*\\s*</properties>\\s*</tile>"));

// The town sample is exported to both formats, and each case rewrites one of the two texts the way
// Tiled may write it. Every case must import to the original Image(), with only the warnings it
// lists.
TEST_F(TiledBridgeTest, ImportReadsWhatTiledWrites)
{
    const QString map = SampleMaps().filter(QStringLiteral("town")).first();
    ASSERT_EQ(Export(map, Path(QStringLiteral("town.tmx"))).Status, 0);
    ASSERT_EQ(Export(map, Path(QStringLiteral("town.tmj"))).Status, 0);
    const QByteArray tmx = ReadText(Path(QStringLiteral("town.tmx")));
    const QByteArray json = ReadText(Path(QStringLiteral("town.tmj")));
    const auto [tmxWithoutBox, boxTsx] = ExternalBoxTileset(tmx);
    // These must exist before the external-tileset cases run, since those maps refer to box.tsx
    // and box.tsj by relative name.
    WriteText(QStringLiteral("box.tsx"), boxTsx);
    WriteText(QStringLiteral("box.tsj"), JsonBoxTileset(json));
    struct Case
    {
        const char *What;
        const char *Name;
        QByteArray Text;
        std::string Warnings;
    };
    // Only the last case expects warnings: one for the map property, then one for the image layer,
    // each prefixed with the file name as given on the command line.
    const Case cases[] = {
        {"base64", "a.tmx", RewriteLayers(tmx, [](const auto &gids) { return Base64Data(gids, "", 0); }), ""},
        {"base64 zlib", "a.tmx", RewriteLayers(tmx, [](const auto &gids) { return Base64Data(gids, "zlib", 15); }), ""},
        {"base64 gzip", "a.tmx", RewriteLayers(tmx, [](const auto &gids) { return Base64Data(gids, "gzip", 31); }), ""},
        {"XML tiles", "a.tmx", RewriteLayers(tmx, TileElements), ""},
        {"JSON base64 gzip", "a.tmj", JsonBase64Gzip(json), ""},
        {"layers in another order", "a.tmx", MoveObjectsLayerFirst(tmx), ""},
        {"external tileset", "a.tmx", tmxWithoutBox, ""},
        {"JSON with an external tileset", "a.tmj", JsonWithExternalBoxTileset(json, u"box.tsj"_s), ""},
        {"JSON with an external TSX tileset", "a.tmj", JsonWithExternalBoxTileset(json, u"box.tsx"_s), ""},
        {"no flag properties", "a.tmx", QString::fromUtf8(tmx).replace(FlagTiles, QString()).toUtf8(), ""},
        {"extra layer and properties", "a.tmx",
         Replaced(Replaced(tmx, " <layer id=\"1\"", " <imagelayer id=\"9\" name=\"sketch\"/>\n <layer id=\"1\""),
                  "nextobjectid=\"3\">",
                  "nextobjectid=\"3\">\n <properties><property name=\"author\" value=\"li\"/></properties>"),
         "a.tmx: warning: the map: property 'author' ignored\na.tmx: warning: layer 'sketch' ignored\n"},
    };
    // The expected image is computed once from the sample map and shared by every case.
    const TMapImage expected = Load(map).Image();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // The original to compare against is chosen by the case's suffix. A rewrite that changed
        // nothing would make the case test nothing.
        EXPECT_NE(c.Text, QByteArray(c.Name).endsWith(".tmx") ? tmx : json); // the edit took
        WriteText(QString::fromLatin1(c.Name), c.Text);
        // import runs in the test folder with relative names. Warnings therefore carry the bare
        // "a.tmx", and external tileset sources resolve against that folder.
        const TMapctlRun run =
            RunMapctl({QStringLiteral("import"), QString::fromLatin1(c.Name), QStringLiteral("back.Map")}, Dir.path());
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, c.Warnings);
        EXPECT_EQ(Load(Path(QStringLiteral("back.Map"))).Image(), expected);
    }
}

// A designer may give a tile other flags in Tiled; every cell of that tile takes them, unless
// they would move it to the other sheet.
TEST_F(TiledBridgeTest, ObjectFlagsComeFromTheTilesProperties)
{
    // Each sheet has its tag-2 tile exported as tile id 1, with int properties CanDestroy and
    // CanMove. The two patterns below match those properties.
    TMapDocument document;
    document.ApplyTool(0, 0, 2, 2); // box 2: fixed, destructible
    document.ApplyTool(1, 0, 1, 2); // building 2: fixed, indestructible
    ASSERT_EQ(Export(Save(QStringLiteral("a.Map"), document), Path(QStringLiteral("a.tmx"))).Status, 0);
    QByteArray tmx = ReadText(Path(QStringLiteral("a.tmx")));
    // Only CanMove has value "0" in this pattern, so the replace sets CanMove to 1. The box stays
    // destructible, only now movable, and still belongs to the box sheet.
    const QByteArray box2 =
        "<tile id=\"1\">\n   <properties>\n    <property name=\"CanDestroy\" type=\"int\" value=\"1\"/>\n"
        "    <property name=\"CanMove\" type=\"int\" value=\"0\"/>";
    // The building's CanDestroy goes from int 0 to bool true. Import has to read the bool form,
    // and by the warning the flags now point to the box sheet.
    const QByteArray building2 =
        "<tile id=\"1\">\n   <properties>\n    <property name=\"CanDestroy\" type=\"int\" value=\"0\"/>";
    tmx = Replaced(tmx, box2, QByteArray(box2).replace("value=\"0\"", "value=\"1\""));
    tmx = Replaced(tmx, building2,
                   QByteArray(building2).replace("type=\"int\" value=\"0\"", "type=\"bool\" value=\"true\""));
    WriteText(QStringLiteral("a.tmx"), tmx);
    const TMapctlRun run = Import(Path(QStringLiteral("a.tmx")), Path(QStringLiteral("b.Map")));
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The warning names the tileset and the tile id, and says the cells of that tile are left
    // empty rather than drawn from the wrong sheet.
    EXPECT_EQ(run.Err,
              Path(QStringLiteral("a.tmx")).toStdString() +
                  ": warning: tileset 'building', tile 1: with these flags the editor would draw it from sheet "
                  "'box'; its cells are left empty\n");
    const TMapDocument back = Load(Path(QStringLiteral("b.Map")));
    // The box cell keeps its object and now carries both flags set, the edited CanMove included.
    EXPECT_EQ(back.FMap[0][0], (TMapCell{0, 2, 1, 1, {0, 0}}));
    // The building cell comes back as a default cell, ground included, as the warning says.
    EXPECT_EQ(back.FMap[1][0], TMapCell{});
}
} // namespace
