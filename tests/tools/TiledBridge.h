#pragma once

#include "MapFile.h"
#include "MapctlProcess.h"
#include "TiledTestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the tests of mapctl export and import share: a folder to work in, maps saved into
// it, and the two commands.
class TiledBridgeTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }

    QString Save(const QString &name, const TMapDocument &document) const
    {
        WriteFileWithoutLoss(Path(name).toStdString(), BuildMapFile(document).Bytes);
        return Path(name);
    }

    static TMapDocument Load(const QString &path)
    {
        TMapDocument document;
        LoadMapFile(path.toStdString(), document);
        return document;
    }

    static QStringList SampleMaps()
    {
        const QDir examples(QStringLiteral(EXAMPLES_DIR));
        QStringList paths;
        for (const QString &name : examples.entryList({QStringLiteral("*.Map")}, QDir::Files))
            paths << examples.filePath(name);
        return paths;
    }

    static QByteArray ReadText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteText(const QString &name, const QByteArray &text) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static TMapctlRun Export(const QString &map, const QString &out, const QStringList &options = {})
    {
        return RunMapctl(QStringList{QStringLiteral("export"), map, out} + options);
    }

    static TMapctlRun Import(const QString &in, const QString &out)
    {
        return RunMapctl({QStringLiteral("import"), in, out});
    }

    QTemporaryDir Dir;
};
