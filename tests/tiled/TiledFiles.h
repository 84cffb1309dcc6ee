#pragma once

#include "MapTiles.h"
#include "TMapDocument.h"
#include "TiledExport.h"
#include "TiledFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A folder to write Tiled files into, and the TMX and JSON of a small map with every layer:
// ground everywhere, a tree at (3, 2), a crate at (4, 2), player two at (14, 12).
class TiledFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        TMapDocument document;
        document.FillGround(1, 5);
        document.ApplyTool(3, 2, 1, 4);
        document.ApplyTool(4, 2, 2, 1);
        document.SetPlayerStart(1, 14, 12);
        Map = TiledMapOfTiles(MapToTiles(document), true);
        Tmx = WriteTiledMap(Map, TTiledFormat::Tmx);
        Json = WriteTiledMap(Map, TTiledFormat::Json);
    }

    QString Path(const QString &name) const { return Dir.filePath(name); }

    QString WriteText(const QString &name, const QByteArray &text) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    static QByteArray Edited(const QByteArray &text, const QByteArray &from, const QByteArray &to)
    {
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        return QByteArray(text).replace(from, to);
    }

    QTemporaryDir Dir;
    TTiledMap Map;
    QByteArray Tmx;
    QByteArray Json;
};
