// The readers on the fixtures (town.Map exported as TMX and JSON, also the fuzzer's seeds):
// each reads back what the writers wrote, and import makes the sample of them.
#include "MapFile.h"
#include "TiledFormats.h"
#include "TiledImport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{
QString Fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("MAP_TEST_DATA")).filePath(name);
}

QByteArray ReadFixture(const QString &name)
{
    QFile file(Fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

TEST(TiledReaders, ReadThenWrittenIsTheSameText)
{
    for (const auto &[name, format] :
         {std::pair{u"town.tmx"_s, TTiledFormat::Tmx}, std::pair{u"town.tmj"_s, TTiledFormat::Json}}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray text = ReadFixture(name);
        const TTiledMap map = format == TTiledFormat::Tmx ? ReadTmx(text) : ReadTiledJson(text);
        EXPECT_EQ(WriteTiledMap(map, format), text);
    }
}

TEST(TiledReaders, TheFixturesImportAsTheSample)
{
    TMapDocument sample;
    LoadMapFile(QStringLiteral(EXAMPLES_DIR "/town.Map").toStdString(), sample);
    for (const QString &name : {u"town.tmx"_s, u"town.tmj"_s}) {
        SCOPED_TRACE(name.toStdString());
        const TImportedMap imported = ImportTiledFile(Fixture(name), *TiledFormatOf(name));
        EXPECT_EQ(imported.Document, sample);
        EXPECT_TRUE(imported.Warnings.empty());
    }
}
} // namespace
