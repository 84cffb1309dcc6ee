// mapctl export and import on what cannot cross: each refusal says what and where, and
// writes nothing.
#include "TiledBridge.h"

#include <QFileInfo>

namespace
{
class TiledRefusals : public TiledBridgeTest
{
protected:
    void SetUp() override
    {
        TMapDocument document;
        document.FillGround(1, 5);
        document.ApplyTool(3, 2, 1, 4); // a tree
        document.ApplyTool(4, 2, 2, 1); // a crate
        document.SetPlayerStart(1, 14, 12);
        ASSERT_EQ(Export(Save(QStringLiteral("a.Map"), document), Path(QStringLiteral("a.tmx"))).Status, 0);
        ASSERT_EQ(Export(Path(QStringLiteral("a.Map")), Path(QStringLiteral("a.tmj"))).Status, 0);
        Tmx = ReadText(Path(QStringLiteral("a.tmx")));
        Json = ReadText(Path(QStringLiteral("a.tmj")));
    }

    QByteArray Tmx;
    QByteArray Json;
};

QByteArray Edited(const QByteArray &text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return QByteArray(text).replace(from, to);
}

// The ground layer with other data.
QByteArray WithGroundData(const QByteArray &tmx, const QByteArray &data)
{
    const qsizetype start = tmx.indexOf("<data encoding=\"csv\">");
    const qsizetype end = tmx.indexOf("</data>", start) + qsizetype(strlen("</data>"));
    return QByteArray(tmx).replace(start, end - start, data);
}

// The crate's cell (4, 2) in the objects layer, as CSV: row 2 of the second <data>.
const QByteArray CrateRow = "0,0,0,9,11,0,0,0,0,0,0,0,0,0,0,";

TEST_F(TiledRefusals, ImportRefusesWhatCannotBeAMap)
{
    struct Case
    {
        const char *Name;
        QByteArray Text;
        std::string Message;
    };
    const Case cases[] = {
        {"b.tmx", Tmx.left(Tmx.size() / 2), "b.tmx: line 43: not XML: Premature end of document."},
        {"b.tmj", "{\"type\": \"map\",", "b.tmj: not JSON: unterminated object at byte 15"},
        {"b.tmx", Edited(Tmx, "width=\"15\" height=\"13\" tilewidth", "width=\"16\" height=\"13\" tilewidth"),
         "b.tmx: the map is 16 x 13 tiles, not 15 x 13"},
        {"b.tmx", Edited(Tmx, "\"orthogonal\"", "\"isometric\""), "b.tmx: the map is isometric, not orthogonal"},
        {"b.tmx", Edited(Tmx, "tilewidth=\"40\" tileheight=\"40\" infinite", "tilewidth=\"32\" tileheight=\"32\" infinite"),
         "b.tmx: the map's tiles are 32 x 32 pixels, not 40 x 40"},
        {"b.tmx", Edited(Tmx, "infinite=\"0\"", "infinite=\"1\""),
         "b.tmx: line 2: the map is infinite; a map has a fixed size of 15 x 13 tiles"},
        {"b.tmj", Edited(Json, "\"infinite\": false", "\"infinite\": true"),
         "b.tmj: the map is infinite; a map has a fixed size of 15 x 13 tiles"},
        {"b.tmx", Edited(Tmx, "name=\"box\"", "name=\"crates\""),
         "b.tmx: layer 'objects', cell 4 2: a tile of tileset 'crates', which is not 'tile', 'building' or 'box'"},
        {"b.tmx", Edited(Tmx, "<data encoding=\"csv\">\n1,", "<data encoding=\"csv\">\n9,"),
         "b.tmx: layer 'ground', cell 0 0: a tile of tileset 'building' does not belong in this layer"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,1,0,0,0,0,0,0,0,0,0,0,"),
         "b.tmx: layer 'objects', cell 4 2: a tile of tileset 'tile' does not belong in this layer"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,2147483659,0,0,0,0,0,0,0,0,0,0,"),
         "b.tmx: layer 'objects', cell 4 2: the tile is flipped or rotated, which the game cannot draw"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,14,0,0,0,0,0,0,0,0,0,0,"), "b.tmx: layer 'objects', cell 4 2: tileset 'box' has no tile 3"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,11,0,0,0,0,0,0,0,0,0,"), "b.tmx: line 78: layer 'objects': the layer data holds 194 tiles, not 195"},
        {"b.tmx", Edited(Tmx, CrateRow, "0,0,0,9,x,0,0,0,0,0,0,0,0,0,0,"), "b.tmx: line 78: layer 'objects': 'x' in the CSV layer data is not a tile id"},
        {"b.tmx", Edited(Tmx, "<data encoding=\"csv\">", "<data encoding=\"base64\" compression=\"zstd\">"),
         "b.tmx: line 61: layer 'ground': zstd-compressed layer data cannot be read; save the map with zlib, gzip or no compression"},
        {"b.tmx", Edited(Tmx, "<data encoding=\"csv\">", "<data encoding=\"base64\" compression=\"zlib\">"),
         "b.tmx: line 61: layer 'ground': the base64 layer data is not base64"},
        {"b.tmx", WithGroundData(Tmx, "<data encoding=\"base64\" compression=\"zlib\">AAAA</data>"),
         "b.tmx: line 61: layer 'ground': the compressed layer data is damaged"},
        {"b.tmx", WithGroundData(Tmx, "<data encoding=\"base64\" compression=\"gzip\">" +
                                          Deflate(LittleEndian(QList<quint32>(1000, 1)), 31).toBase64() + "</data>"),
         "b.tmx: line 61: layer 'ground': the layer data holds more than 195 tiles"},
        {"b.tmx", Edited(Tmx, "name=\"ground\"", "name=\"floor\""), "b.tmx: the map has no tile layer 'ground'"},
        {"b.tmx", Edited(Tmx, "name=\"objects\"", "name=\"ground\""), "b.tmx: two layers are named 'ground'"},
        {"b.tmx", Edited(Tmx, "<objectgroup id=\"3\" name=\"players\"", "<objectgroup id=\"3\" name=\"objects\""),
         "b.tmx: two layers are named 'objects'"},
        {"b.tmx", Edited(Tmx, "name=\"玩家二\" x=\"560\"", "name=\"玩家二\" x=\"600\""),
         "b.tmx: layer 'players', object '玩家二': (600, 480) lies outside the 600 x 520 field"},
        {"b.tmx", Edited(Tmx, "name=\"玩家二\"", "name=\"玩家一\""), "b.tmx: layer 'players' holds two objects named '玩家一'"},
        {"b.tmx", Edited(Tmx, "name=\"building\" tilewidth=\"40\" tileheight=\"56\"", "name=\"building\" tilewidth=\"40\" tileheight=\"40\""),
         "b.tmx: tileset 'building' has tiles of 40 x 40 pixels, not 40 x 56"},
        {"b.tmx", Edited(Tmx, "<property name=\"CanMove\" type=\"int\" value=\"1\"/>", "<property name=\"CanMove\" type=\"int\" value=\"256\"/>"),
         "b.tmx: tileset 'box', tile 0: CanMove is '256' (int), not a whole number from 0 to 255"},
        {"b.tmx", Edited(Tmx, "<property name=\"CanMove\" type=\"int\" value=\"1\"/>", "<property name=\"CanMove\" value=\"1\"/>"),
         "b.tmx: tileset 'box', tile 0: CanMove is '1' (string), not a whole number from 0 to 255"},
        {"b.tmj", Edited(Json, "\"data\": [\n", "\"data\": [\n\"1\",\n"), "b.tmj: layer 'ground': a tile id is not a whole number"},
        {"b.tmx", Edited(Tmx, "name=\"box\"", "name=\"tile\""), "b.tmx: two tilesets are named 'tile'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Message);
        WriteText(QString::fromLatin1(c.Name), c.Text);
        const TMapctlRun run =
            RunMapctl({QStringLiteral("import"), QString::fromLatin1(c.Name), QStringLiteral("out.Map")}, Dir.path());
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, c.Message + '\n');
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.Map"))));
    }
}

TEST_F(TiledRefusals, MissingFilesAndUsageMistakes)
{
    WriteText(QStringLiteral("c.tmx"), Edited(Tmx, Tmx.mid(Tmx.indexOf(" <tileset firstgid=\"11\""),
                                                           Tmx.indexOf(" <layer id=\"1\"") - Tmx.indexOf(" <tileset firstgid=\"11\"")),
                                              " <tileset firstgid=\"11\" source=\"box.tsx\"/>\n"));
    struct Case
    {
        QStringList Args;
        int Status;
        std::string Message;
    };
    const Case cases[] = {
        {{QStringLiteral("import"), QStringLiteral("none.tmx"), QStringLiteral("out.Map")}, 1,
         "Cannot open file " + Path(QStringLiteral("none.tmx")).toStdString() + '\n'},
        {{QStringLiteral("import"), QStringLiteral("c.tmx"), QStringLiteral("out.Map")}, 1,
         "Cannot open file " + Path(QStringLiteral("box.tsx")).toStdString() + '\n'},
        {{QStringLiteral("import"), QStringLiteral("a.tmx")}, 2, UsageMessage("import", "import takes IN.tmx|IN.tmj OUT.Map")},
        {{QStringLiteral("import"), QStringLiteral("a.txt"), QStringLiteral("out.Map")}, 2, UsageMessage("import", "import: IN must end in .tmx, .tmj or .json")},
        {{QStringLiteral("import"), QStringLiteral("a.tmx"), QStringLiteral("out.Map"), QStringLiteral("--lossy")}, 2,
         UsageMessage("import", "import: unknown option '--lossy'")},
        {{QStringLiteral("export"), QStringLiteral("a.Map"), QStringLiteral("out.txt")}, 2, UsageMessage("export", "export: OUT must end in .tmx, .tmj or .json")},
        {{QStringLiteral("export"), QStringLiteral("a.Map")}, 2, UsageMessage("export", "export takes FILE OUT.tmx|OUT.tmj")},
        {{QStringLiteral("export"), QStringLiteral("a.Map"), QStringLiteral("out.tmx"), QStringLiteral("--grid")}, 2,
         UsageMessage("export", "export: unknown option '--grid'")},
        {{QStringLiteral("export"), QStringLiteral("none.Map"), QStringLiteral("out.tmx")}, 1,
         "Cannot open file " + Path(QStringLiteral("none.Map")).toStdString() + '\n'},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = RunMapctl(c.Args, Dir.path());
        EXPECT_EQ(run.Status, c.Status) << c.Message;
        EXPECT_TRUE(run.Err.ends_with(c.Message)) << run.Err;
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.Map"))));
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.tmx"))));
    }
}

// Cells and starts no tool makes: refused, listing the first; with --lossy, exported without
// what the tiles cannot keep, every loss listed.
TEST_F(TiledBridgeTest, ExportRefusesWhatNoToolWritesUnlessLossy)
{
    TMapDocument odd;
    odd.ApplyTool(0, 0, 1, 2);
    odd.FMap[0][0].CanMove = 1;            // building 2, but pushable
    odd.FMap[1][0].Reserved[0] = 1;        // a reserved byte
    odd.FMap[2][0].GroundIndex = 9;        // no such ground tile
    odd.FMap[3][0].ObjectIndex = 7;        // no such building
    odd.FMap[4][0].CanDestroy = 1;         // flags without an object
    odd.FMap[5][0].GroundIndex = 3;        // a plain cell, kept
    odd.FPlayers = {TPlayerStart{45, 90}, TPlayerStart{-40, 0}};
    const QString map = Save(QStringLiteral("odd.Map"), odd);
    const std::string lost[] = {
        "cell 0 0 ground 0 object 2 move 1 destroy 0 reserved 00 00 becomes ground 0 object 2 move 0 destroy 0 reserved 00 00",
        "cell 1 0 ground 0 object 0 move 0 destroy 0 reserved 01 00 becomes ground 0 object 0 move 0 destroy 0 reserved 00 00",
        "cell 2 0 ground 9 object 0 move 0 destroy 0 reserved 00 00 becomes ground 0 object 0 move 0 destroy 0 reserved 00 00",
        "cell 3 0 ground 0 object 7 move 0 destroy 0 reserved 00 00 becomes ground 0 object 0 move 0 destroy 0 reserved 00 00",
        "cell 4 0 ground 0 object 0 move 0 destroy 1 reserved 00 00 becomes ground 0 object 0 move 0 destroy 0 reserved 00 00",
        "player 1 x 45 y 90 becomes x 40 y 80",
        "player 2 x -40 y 0 becomes x 0 y 0",
    };

    const TMapctlRun refused = Export(map, Path(QStringLiteral("odd.tmx")));
    EXPECT_EQ(refused.Status, 1);
    std::string message = map.toStdString() + ": 7 cells or starts hold what no tool writes, which a Tiled map cannot keep:\n";
    for (int i = 0; i < 5; ++i)
        message += "  " + lost[i] + '\n';
    EXPECT_EQ(refused.Err, message + "  and 2 more\nexport --lossy writes the map without them\n");
    EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral("*.tmx"), QStringLiteral("*.png")}).isEmpty());

    const TMapctlRun lossy = Export(map, Path(QStringLiteral("odd.tmx")), {QStringLiteral("--lossy")});
    EXPECT_EQ(lossy.Status, 0);
    std::string dropped;
    for (const std::string &line : lost)
        dropped += "dropped: " + line + '\n';
    EXPECT_EQ(lossy.Err, dropped);
    ASSERT_EQ(Import(Path(QStringLiteral("odd.tmx")), Path(QStringLiteral("kept.Map"))).Status, 0);
    TMapDocument kept;
    kept.ApplyTool(0, 0, 1, 2);
    kept.FMap[5][0].GroundIndex = 3;
    kept.FPlayers[0] = TPlayerStart{40, 80};
    EXPECT_EQ(Load(Path(QStringLiteral("kept.Map"))), kept);
}
} // namespace
