// The Tiled extension, run by Tiled itself with no display: .Map files read and written
// through `tiled --export-map`, with every check of mapctl import still guarding the file.
#include "TiledBridge.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace
{
struct TTiledRun
{
    int Status = -1;
    std::string Err;
};

// A user of their own (configuration, home, temporary folder) with the extension installed.
class TiledExtension : public TiledBridgeTest
{
protected:
    void SetUp() override
    {
        Tiled = QStandardPaths::findExecutable(u"tiled"_s);
        if (Tiled.isEmpty())
            GTEST_SKIP() << "tiled is not installed; scripts/deps installs it";
        for (const QString &folder : {u"config"_s, u"home"_s, u"temp"_s, u"work"_s})
            ASSERT_TRUE(QDir(Dir.path()).mkdir(folder));
        Env.insert(u"XDG_CONFIG_HOME"_s, Path(u"config"_s));
        Env.insert(u"HOME"_s, Path(u"home"_s));
        Env.insert(u"TMPDIR"_s, Path(u"temp"_s));
        Env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        const TMapctlRun installed = RunMapctl({u"tiled-extension"_s, u"install"_s}, {}, Env);
        ASSERT_EQ(installed.Status, 0) << installed.Err;
    }

    void TearDown() override
    {
        // Every read and write takes its temporary folder away (Tiled keeps files of its own there).
        EXPECT_EQ(QDir(Path(u"temp"_s)).entryList({u"mapedit-tiled.*"_s}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }

    TTiledRun ExportMap(const QStringList &args) const
    {
        QProcess tiled;
        tiled.setProcessEnvironment(Env);
        tiled.start(Tiled, QStringList{u"--export-map"_s} + args);
        tiled.waitForFinished(120000);
        return {tiled.exitStatus() == QProcess::NormalExit ? tiled.exitCode() : -1,
                tiled.readAllStandardError().toStdString()};
    }

    QString Tiled;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
};

// Each sample opened through the extension and saved by Tiled as JSON imports to the same
// bytes; the sample's TMX saved through the extension as a .Map is the same bytes.
TEST_F(TiledExtension, MapsCrossTiledBothWaysUnchanged)
{
    for (const QString &map : SampleMaps()) {
        SCOPED_TRACE(map.toStdString());
        const TTiledRun read = ExportMap({map, Path(u"work/a.tmj"_s)});
        ASSERT_EQ(read.Status, 0) << read.Err;
        ASSERT_EQ(Import(Path(u"work/a.tmj"_s), Path(u"work/back.Map"_s)).Status, 0);
        EXPECT_EQ(ReadText(Path(u"work/back.Map"_s)), ReadText(map));

        ASSERT_EQ(Export(map, Path(u"work/b.tmx"_s)).Status, 0);
        const TTiledRun written = ExportMap({u"mapedit"_s, Path(u"work/b.tmx"_s), Path(u"work/written.Map"_s)});
        ASSERT_EQ(written.Status, 0) << written.Err;
        EXPECT_EQ(ReadText(Path(u"work/written.Map"_s)), ReadText(map));
    }
}

// What import refuses reaches the designer in our words, and the .Map is not touched.
TEST_F(TiledExtension, ARefusedSaveLeavesTheMapUntouched)
{
    const QString map = SampleMaps().first();
    ASSERT_EQ(Export(map, Path(u"work/a.tmx"_s)).Status, 0);
    const QByteArray tmx = ReadText(Path(u"work/a.tmx"_s));
    const qsizetype firstCell =
        tmx.indexOf("<data encoding=\"csv\">\n") + qsizetype(strlen("<data encoding=\"csv\">\n"));
    const qsizetype comma = tmx.indexOf(',', firstCell);
    const quint32 flipped = tmx.mid(firstCell, comma - firstCell).toUInt() | 0x80000000u;
    WriteText(u"work/flipped.tmx"_s,
              QByteArray(tmx).replace(firstCell, comma - firstCell, QByteArray::number(flipped)));
    QFile::copy(map, Path(u"work/target.Map"_s));

    const TTiledRun refused = ExportMap({u"mapedit"_s, Path(u"work/flipped.tmx"_s), Path(u"work/target.Map"_s)});
    EXPECT_NE(refused.Status, 0);
    EXPECT_NE(refused.Err.find("layer 'ground', cell 0 0: the tile is flipped or rotated, which the game cannot draw"),
              std::string::npos)
        << refused.Err;
    EXPECT_EQ(ReadText(Path(u"work/target.Map"_s)), ReadText(map));
}

// A mapctl that has moved away: the designer reads where it was looked for.
TEST_F(TiledExtension, AMapctlThatCannotBeFoundIsNamed)
{
    const QString recorded = Path(u"config/tiled/extensions/mapedit/mapctl-path.txt"_s);
    WriteText(u"config/tiled/extensions/mapedit/mapctl-path.txt"_s, "/nowhere/mapctl\n");
    QProcessEnvironment env = Env;
    env.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
    QProcess tiled;
    tiled.setProcessEnvironment(env);
    tiled.start(Tiled, {u"--export-map"_s, SampleMaps().first(), Path(u"work/a.tmj"_s)});
    ASSERT_TRUE(tiled.waitForFinished(120000));
    EXPECT_NE(tiled.exitCode(), 0);
    const std::string err = tiled.readAllStandardError().toStdString();
    EXPECT_NE(err.find("mapctl cannot be found: looked for it at /nowhere/mapctl (named in " + recorded.toStdString() +
                       ") and on the PATH"),
              std::string::npos)
        << err;
}

// Remove takes away what install put there and nothing of the user's.
TEST_F(TiledExtension, RemoveTakesOnlyWhatInstallPut)
{
    const QDir extensions(Path(u"config/tiled/extensions"_s));
    EXPECT_EQ(QDir(extensions.filePath(u"mapedit"_s)).entryList(QDir::Files),
              (QStringList{u"box.png"_s, u"building.png"_s, u"mapctl-path.txt"_s, u"mapedit-map.js"_s, u"tile.png"_s}));
    ASSERT_EQ(RunMapctl({u"tiled-extension"_s, u"remove"_s}, {}, Env).Status, 0);
    EXPECT_FALSE(extensions.exists(u"mapedit"_s));

    ASSERT_EQ(RunMapctl({u"tiled-extension"_s, u"install"_s}, {}, Env).Status, 0);
    WriteText(u"config/tiled/extensions/mapedit/notes.txt"_s, "mine");
    ASSERT_EQ(RunMapctl({u"tiled-extension"_s, u"remove"_s}, {}, Env).Status, 0);
    EXPECT_EQ(QDir(extensions.filePath(u"mapedit"_s)).entryList(QDir::Files), QStringList{u"notes.txt"_s});
}
} // namespace
