// Tiled's own programs judge the exported maps: tmxrasterizer draws them, tiled converts them.
#include "TiledBridge.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace
{
// Runs one of Tiled's programs; an empty string when it succeeded, else what went wrong.
std::string RunPeer(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program.toStdString() + " failed: " + process.readAllStandardError().toStdString();
    return {};
}

QString FindPeer(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The field Tiled draws from the exported map is, pixel for pixel, the field the editor draws.
TEST_F(TiledBridgeTest, TmxRasterizerDrawsWhatRenderDraws)
{
    const QString rasterizer = FindPeer("tmxrasterizer");
    if (rasterizer.isEmpty())
        GTEST_SKIP() << "tmxrasterizer (Debian package tiled) is not installed; scripts/deps installs it";
    for (const QString &map : SampleMaps()) {
        SCOPED_TRACE(map.toStdString());
        ASSERT_EQ(Export(map, Path(QStringLiteral("a.tmx"))).Status, 0);
        ASSERT_EQ(RunPeer(rasterizer, {QStringLiteral("--hide-layer"), QStringLiteral("players"),
                                       Path(QStringLiteral("a.tmx")), Path(QStringLiteral("peer.png"))}),
                  "");
        ASSERT_EQ(RunMapctl({QStringLiteral("render"), map, Path(QStringLiteral("own.png"))}).Status, 0);
        const QImage peer = QImage(Path(QStringLiteral("peer.png"))).convertToFormat(QImage::Format_RGB32);
        const QImage own = QImage(Path(QStringLiteral("own.png"))).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(peer.size(), QSize(600, 520));
        ASSERT_EQ(own.size(), QSize(600, 520));
        EXPECT_TRUE(peer == own);
    }
}

// Tiled converts the exported map to JSON and back to TMX; import reads both as the same map.
TEST_F(TiledBridgeTest, TiledConvertsTheExportAndImportReadsItBack)
{
    const QString tiled = FindPeer("tiled");
    if (tiled.isEmpty())
        GTEST_SKIP() << "tiled is not installed; scripts/deps installs it";
    for (const QString &map : SampleMaps()) {
        SCOPED_TRACE(map.toStdString());
        ASSERT_EQ(Export(map, Path(QStringLiteral("a.tmx"))).Status, 0);
        ASSERT_EQ(RunPeer(tiled, {QStringLiteral("--export-map"), QStringLiteral("json"), Path(QStringLiteral("a.tmx")),
                                  Path(QStringLiteral("b.tmj"))}),
                  "");
        ASSERT_EQ(RunPeer(tiled, {QStringLiteral("--export-map"), QStringLiteral("tmx"), Path(QStringLiteral("b.tmj")),
                                  Path(QStringLiteral("c.tmx"))}),
                  "");
        for (const char *converted : {"b.tmj", "c.tmx"}) {
            const TMapctlRun run = Import(Path(QString::fromLatin1(converted)), Path(QStringLiteral("back.Map")));
            ASSERT_EQ(run.Status, 0) << converted << ": " << run.Err;
            EXPECT_EQ(Load(Path(QStringLiteral("back.Map"))).Image(), Load(map).Image()) << converted;
        }
    }
}
} // namespace
