// mapctl export and import on what cannot cross: each refusal says what and where, and
// writes nothing.
#include "TiledBridge.h"

#include <QFileInfo>

namespace
{
// SetUp saves one map with ground, a tree, a crate and player 2 moved, and exports it to both
// a.tmx and a.tmj. Tmx and Json keep the two texts for tests to edit.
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
        // This export reads the a.Map that the line before saved, so the two exports must run in
        // this order.
        ASSERT_EQ(Export(Path(QStringLiteral("a.Map")), Path(QStringLiteral("a.tmj"))).Status, 0);
        Tmx = ReadText(Path(QStringLiteral("a.tmx")));
        Json = ReadText(Path(QStringLiteral("a.tmj")));
    }

    QByteArray Tmx;
    QByteArray Json;
};

// An edited copy is returned and the original is left as it is. A pattern that is not there is
// reported, and the copy comes back unchanged.
QByteArray Edited(const QByteArray &text, const QByteArray &from, const QByteArray &to)
{
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return QByteArray(text).replace(from, to);
}

TEST_F(TiledRefusals, MissingFilesAndUsageMistakes)
{
    // c.tmx swaps the box tileset element, up to the first tile layer, for a reference to box.tsx.
    // That file is never written here, so import must fail and name box.tsx.
    WriteText(QStringLiteral("c.tmx"),
              Edited(Tmx,
                     Tmx.mid(Tmx.indexOf(" <tileset firstgid=\"11\""),
                             Tmx.indexOf(" <layer id=\"1\"") - Tmx.indexOf(" <tileset firstgid=\"11\"")),
                     " <tileset firstgid=\"11\" source=\"box.tsx\"/>\n"));
    struct Case
    {
        QStringList Args;
        int Status;
        std::string Message;
    };
    // Status 1 means a file could not be opened; status 2 means a usage mistake.
    const Case cases[] = {
        {{QStringLiteral("import"), QStringLiteral("none.tmx"), QStringLiteral("out.Map")},
         1,
         "Cannot open file " + Path(QStringLiteral("none.tmx")).toStdString() + '\n'},
        {{QStringLiteral("import"), QStringLiteral("c.tmx"), QStringLiteral("out.Map")},
         1,
         "Cannot open file " + Path(QStringLiteral("box.tsx")).toStdString() + '\n'},
        {{QStringLiteral("import"), QStringLiteral("a.tmx")},
         2,
         UsageMessage("import", "import takes IN.tmx|IN.tmj OUT.Map")},
        {{QStringLiteral("import"), QStringLiteral("a.txt"), QStringLiteral("out.Map")},
         2,
         UsageMessage("import", "import: IN must end in .tmx, .tmj or .json")},
        {{QStringLiteral("import"), QStringLiteral("a.tmx"), QStringLiteral("out.Map"), QStringLiteral("--lossy")},
         2,
         UsageMessage("import", "import: unknown option '--lossy'")},
        {{QStringLiteral("export"), QStringLiteral("a.Map"), QStringLiteral("out.txt")},
         2,
         UsageMessage("export", "export: OUT must end in .tmx, .tmj or .json")},
        {{QStringLiteral("export"), QStringLiteral("a.Map")},
         2,
         UsageMessage("export", "export takes FILE OUT.tmx|OUT.tmj")},
        {{QStringLiteral("export"), QStringLiteral("a.Map"), QStringLiteral("out.tmx"), QStringLiteral("--grid")},
         2,
         UsageMessage("export", "export: unknown option '--grid'")},
        {{QStringLiteral("export"), QStringLiteral("none.Map"), QStringLiteral("out.tmx")},
         1,
         "Cannot open file " + Path(QStringLiteral("none.Map")).toStdString() + '\n'},
    };
    for (const Case &c : cases) {
        const TMapctlRun run = RunMapctl(c.Args, Dir.path());
        EXPECT_EQ(run.Status, c.Status) << c.Message;
        // Only the end of standard error is checked. For open failures the expected text is just
        // the final line naming the file.
        EXPECT_TRUE(run.Err.ends_with(c.Message)) << run.Err;
        // No case may leave out.Map or out.tmx. These files would persist between rounds, so a
        // stray write would also fail every later case.
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.Map"))));
        EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out.tmx"))));
    }
}

// Cells and starts no tool makes: refused, listing the first; with --lossy, exported without
// what the tiles cannot keep, every loss listed.
TEST_F(TiledBridgeTest, ExportRefusesWhatNoToolWritesUnlessLossy)
{
    // Five odd cells plus both starts give seven items that no tool writes. Cell 5 0 is plain and
    // must not be counted.
    TMapDocument odd;
    odd.ApplyTool(0, 0, 1, 2);
    odd.FMap[0][0].CanMove = 1;     // building 2, but pushable
    odd.FMap[1][0].Reserved[0] = 1; // a reserved byte
    odd.FMap[2][0].GroundIndex = 9; // no such ground tile
    odd.FMap[3][0].ObjectIndex = 7; // no such building
    odd.FMap[4][0].CanDestroy = 1;  // flags without an object
    odd.FMap[5][0].GroundIndex = 3; // a plain cell, kept
    // Player 1's 45 and 90 become 40 and 80, the multiples of 40 below them. Player 2's -40
    // becomes 0.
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
    std::string message =
        map.toStdString() + ": 7 cells or starts hold what no tool writes, which a Tiled map cannot keep:\n";
    // The refusal lists only the first five items and counts the rest as "and 2 more".
    for (int i = 0; i < 5; ++i)
        message += "  " + lost[i] + '\n';
    EXPECT_EQ(refused.Err, message + "  and 2 more\nexport --lossy writes the map without them\n");
    // A refused export writes neither the TMX nor any sheet picture.
    EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral("*.tmx"), QStringLiteral("*.png")}).isEmpty());

    const TMapctlRun lossy = Export(map, Path(QStringLiteral("odd.tmx")), {QStringLiteral("--lossy")});
    EXPECT_EQ(lossy.Status, 0);
    std::string dropped;
    // With --lossy all seven items are listed, each prefixed "dropped:", and the status is 0.
    for (const std::string &line : lost)
        dropped += "dropped: " + line + '\n';
    EXPECT_EQ(lossy.Err, dropped);
    ASSERT_EQ(Import(Path(QStringLiteral("odd.tmx")), Path(QStringLiteral("kept.Map"))).Status, 0);
    // Reading back shows what survived: building 2 at 0 0 without CanMove, ground 3 at 5 0, and
    // player 1 at 40 80. Everything else is at its default.
    TMapDocument kept;
    kept.ApplyTool(0, 0, 1, 2);
    kept.FMap[5][0].GroundIndex = 3;
    kept.FPlayers[0] = TPlayerStart{40, 80};
    EXPECT_EQ(Load(Path(QStringLiteral("kept.Map"))), kept);
}
} // namespace
