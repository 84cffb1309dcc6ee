// Import's reading and mapping on hostile and broken files, in process: each refusal says
// what and where, and nothing is read beyond what a map needs.
#include "TiledFiles.h"
#include "TiledImport.h"
#include "TiledTestData.h"

#include <sys/stat.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace
{
// The ground layer with other data.
QByteArray WithGroundData(const QByteArray &tmx, const QByteArray &data)
{
    const qsizetype start = tmx.indexOf("<data encoding=\"csv\">");
    const qsizetype end = tmx.indexOf("</data>", start) + qsizetype(strlen("</data>"));
    return QByteArray(tmx).replace(start, end - start, data);
}

// The map with one more tileset, kept in the file `source`.
QByteArray WithTilesetFile(const QByteArray &tmx, const QByteArray &source)
{
    return QByteArray(tmx).replace("<tileset firstgid=\"1\"",
                                   "<tileset firstgid=\"100\" source=\"" + source + "\"/>\n <tileset firstgid=\"1\"");
}

// The crate's cell (4, 2) in the objects layer, as CSV: row 2 of the second <data>.
const QByteArray CrateRow = "0,0,0,9,11,0,0,0,0,0,0,0,0,0,0,";

class TiledImportRefusals : public TiledFiles
{
protected:
    // The tileset files of the hostile rows: a FIFO, a folder and a file past the size limit.
    void MakeHostileTilesets() const
    {
        ASSERT_EQ(::mkfifo(Path(u"fifo.tsx"_s).toLocal8Bit().constData(), 0600), 0);
        ASSERT_TRUE(QDir(Dir.path()).mkdir(u"folder.tsx"_s));
        QFile huge(Path(u"huge.tsx"_s));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(64) * 1024 * 1024 + 1));
    }
};

TEST_F(TiledImportRefusals, WhatCannotBeAMapIsRefused)
{
    MakeHostileTilesets();
    const std::string tmx = Path(u"b.tmx"_s).toStdString() + ": ";
    const std::string tmj = Path(u"b.tmj"_s).toStdString() + ": ";
    struct Case
    {
        const char *Name;
        QByteArray Text;
        std::string Message;
    };
    const Case cases[] = {
        {"b.tmx", Tmx.left(Tmx.size() / 2), tmx + "line 43: not XML: Premature end of document."},
        {"b.tmj", "{\"type\": \"map\",", tmj + "not JSON: unterminated object at byte 15"},
        {"b.tmx", Edited(Tmx, "width=\"15\" height=\"13\" tilewidth", "width=\"16\" height=\"13\" tilewidth"),
         tmx + "the map is 16 x 13 tiles, not 15 x 13"},
        {"b.tmx", Edited(Tmx, "\"orthogonal\"", "\"isometric\""), tmx + "the map is isometric, not orthogonal"},
        {"b.tmx",
         Edited(Tmx, "tilewidth=\"40\" tileheight=\"40\" infinite", "tilewidth=\"32\" tileheight=\"32\" infinite"),
         tmx + "the map's tiles are 32 x 32 pixels, not 40 x 40"},
        {"b.tmx", Edited(Tmx, "infinite=\"0\"", "infinite=\"1\""),
         tmx + "line 2: the map is infinite; a map has a fixed size of 15 x 13 tiles"},
        {"b.tmj", Edited(Json, "\"infinite\": false", "\"infinite\": true"),
         tmj + "the map is infinite; a map has a fixed size of 15 x 13 tiles"},
        {"b.tmx", Edited(Tmx, "name=\"box\"", "name=\"crates\""),
         tmx + "layer 'objects', cell 4 2: a tile of tileset 'crates', which is not 'tile', 'building' or 'box'"},
        {"b.tmx", Edited(Tmx, "<data encoding=\"csv\">\n1,", "<data encoding=\"csv\">\n9,"),
         tmx + "layer 'ground', cell 0 0: a tile of tileset 'building' does not belong in this layer"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,1,0,0,0,0,0,0,0,0,0,0,"),
         tmx + "layer 'objects', cell 4 2: a tile of tileset 'tile' does not belong in this layer"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,2147483659,0,0,0,0,0,0,0,0,0,0,"),
         tmx + "layer 'objects', cell 4 2: the tile is flipped or rotated, which the game cannot draw"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,14,0,0,0,0,0,0,0,0,0,0,"),
         tmx + "layer 'objects', cell 4 2: tileset 'box' has no tile 3"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,11,0,0,0,0,0,0,0,0,0,"),
         tmx + "line 78: layer 'objects': the layer data holds 194 tiles, not 195"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,x,0,0,0,0,0,0,0,0,0,0,"),
         tmx + "line 78: layer 'objects': 'x' in the CSV layer data is not a tile id"},
        {"b.tmx", Edited(Tmx, "<data encoding=\"csv\">", "<data encoding=\"base64\" compression=\"zstd\">"),
         tmx +
             "line 61: layer 'ground': zstd-compressed layer data cannot be read; save the map with zlib, gzip or no compression"},
        {"b.tmx", Edited(Tmx, "<data encoding=\"csv\">", "<data encoding=\"base64\" compression=\"zlib\">"),
         tmx + "line 61: layer 'ground': the base64 layer data is not base64"},
        {"b.tmx", WithGroundData(Tmx, "<data encoding=\"base64\" compression=\"zlib\">AAAA</data>"),
         tmx + "line 61: layer 'ground': the compressed layer data is damaged"},
        {"b.tmx",
         WithGroundData(Tmx, "<data encoding=\"base64\" compression=\"gzip\">" +
                                 Deflate(LittleEndian(QList<quint32>(1000, 1)), 31).toBase64() + "</data>"),
         tmx + "line 61: layer 'ground': the layer data holds more than 195 tiles"},
        {"b.tmx", Edited(Tmx, "name=\"ground\"", "name=\"floor\""), tmx + "the map has no tile layer 'ground'"},
        {"b.tmx", Edited(Tmx, "name=\"objects\"", "name=\"ground\""), tmx + "two layers are named 'ground'"},
        {"b.tmx", Edited(Tmx, "<objectgroup id=\"3\" name=\"players\"", "<objectgroup id=\"3\" name=\"objects\""),
         tmx + "two layers are named 'objects'"},
        {"b.tmx", Edited(Tmx, "name=\"玩家二\" x=\"560\"", "name=\"玩家二\" x=\"600\""),
         tmx + "layer 'players', object '玩家二': (600, 480) lies outside the 600 x 520 field"},
        {"b.tmx", Edited(Tmx, "name=\"玩家二\"", "name=\"玩家一\""),
         tmx + "layer 'players' holds two objects named '玩家一'"},
        {"b.tmx",
         Edited(Tmx, "name=\"building\" tilewidth=\"40\" tileheight=\"56\"",
                "name=\"building\" tilewidth=\"40\" tileheight=\"40\""),
         tmx + "tileset 'building' has tiles of 40 x 40 pixels, not 40 x 56"},
        {"b.tmx",
         Edited(Tmx, "<property name=\"CanMove\" type=\"int\" value=\"1\"/>",
                "<property name=\"CanMove\" type=\"int\" value=\"256\"/>"),
         tmx + "tileset 'box', tile 0: CanMove is '256' (int), not a whole number from 0 to 255"},
        {"b.tmx",
         Edited(Tmx, "<property name=\"CanMove\" type=\"int\" value=\"1\"/>",
                "<property name=\"CanMove\" value=\"1\"/>"),
         tmx + "tileset 'box', tile 0: CanMove is '1' (string), not a whole number from 0 to 255"},
        {"b.tmj", Edited(Json, "\"data\": [\n", "\"data\": [\n\"1\",\n"),
         tmj + "layer 'ground': a tile id is not a whole number"},
        {"b.tmx", Edited(Tmx, "name=\"box\"", "name=\"tile\""), tmx + "two tilesets are named 'tile'"},
        // Tilesets that start below gid 1 would make cell indices negative.
        {"b.tmx", Edited(Tmx, "<tileset firstgid=\"1\"", "<tileset firstgid=\"-2147483648\""),
         tmx + "tileset 'tile' starts at gid -2147483648; a tileset starts at gid 1 or above"},
        {"b.tmj", Edited(Json, "\"firstgid\": 1,", "\"firstgid\": 0,"),
         tmj + "tileset 'tile' starts at gid 0; a tileset starts at gid 1 or above"},
        // A layer's size cannot lift the bound on its data: refused before anything is inflated.
        {"b.tmx",
         WithGroundData(Edited(Tmx, "name=\"ground\" width=\"15\" height=\"13\"",
                               "name=\"ground\" width=\"2147483647\" height=\"2147483647\""),
                        "<data encoding=\"base64\" compression=\"zlib\">" +
                            Deflate(QByteArray(4 << 20, '\0'), 15).toBase64() + "</data>"),
         tmx + "line 61: layer 'ground': the layer is 2147483647 x 2147483647 tiles, not 15 x 13"},
        {"b.tmx",
         Edited(Tmx, "name=\"ground\" width=\"15\" height=\"13\"", "name=\"ground\" width=\"-1\" height=\"1\""),
         tmx + "line 61: layer 'ground': the layer is -1 x 1 tiles, not 15 x 13"},
        {"b.tmj", Edited(Json, "\"height\": 13,\n            \"id\": 1,", "\"height\": 1,\n            \"id\": 1,"),
         tmj + "layer 'ground': the layer is 15 x 1 tiles, not 15 x 13"},
        // Only regular files of a bounded size are read.
        {"b.tmx", WithTilesetFile(Tmx, "/dev/zero"), "Cannot open file /dev/zero: not a regular file"},
        {"b.tmx", WithTilesetFile(Tmx, "fifo.tsx"),
         "Cannot open file " + Path(u"fifo.tsx"_s).toStdString() + ": not a regular file"},
        {"b.tmx", WithTilesetFile(Tmx, "folder.tsx"),
         "Cannot open file " + Path(u"folder.tsx"_s).toStdString() + ": not a regular file"},
        {"b.tmx", WithTilesetFile(Tmx, "huge.tsx"),
         "Cannot open file " + Path(u"huge.tsx"_s).toStdString() + ": larger than 64 MiB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Message);
        const QString path = WriteText(QString::fromLatin1(c.Name), c.Text);
        try {
            ImportTiledFile(path, *TiledFormatOf(path));
            ADD_FAILURE() << "imported";
        } catch (const std::exception &error) {
            EXPECT_EQ(error.what(), c.Message);
        }
    }
}

// A tile whose flags would move it to the other sheet is left out with a warning, never kept
// with an index that sheet may lack (building 4 given CanDestroy would be box 4).
TEST_F(TiledFiles, ATileFlaggedIntoTheOtherSheetIsLeftOut)
{
    TTiledMap map = Map;
    TTiledTileset &building = map.Tilesets[1];
    ASSERT_EQ(building.Name, u"building"_s);
    for (TTiledProperty &property : building.TileProperties.at(3))
        if (property.Name == u"CanDestroy")
            property.Value = 1;
    const TImportedMap imported = MapOfTiledMap(map);
    EXPECT_EQ(imported.Warnings,
              std::vector<std::string>{"tileset 'building', tile 3: with these flags the editor would "
                                       "draw it from sheet 'box'; its cells are left empty"});
    EXPECT_EQ(imported.Document.FMap[3][2], (TMapCell{1, 0, 0, 0, {0, 0}}));
    EXPECT_EQ(imported.Document.FMap[4][2], MapOfTiledMap(Map).Document.FMap[4][2]);
}
} // namespace
