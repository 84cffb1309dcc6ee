#include "TiledFormats.h"

#include "StreamErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace
{
QByteArray ReadWhole(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw EFOpenError(MessagePath(std::filesystem::path(path.toStdString())),
                          QFileInfo::exists(path) ? file.errorString().toStdString() : std::string());
    return file.readAll();
}

// Every message says which file it is about: a map's tileset may come from another.
template <typename TRead>
auto ReadNamed(const QString &path, TRead read)
{
    const QByteArray text = ReadWhole(path);
    try {
        return read(text);
    } catch (const ETiledError &error) {
        throw ETiledError(path.toStdString() + ": " + error.what());
    }
}

TTiledTileset ReadTilesetFile(const QString &path)
{
    if (TiledFormatOf(path) == TTiledFormat::Tmx)
        return ReadNamed(path, ReadTsx);
    return ReadNamed(path, ReadTiledJsonTileset);
}
} // namespace

std::optional<TTiledFormat> TiledFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"tmx" || suffix == u"tsx")
        return TTiledFormat::Tmx;
    if (suffix == u"tmj" || suffix == u"tsj" || suffix == u"json")
        return TTiledFormat::Json;
    return std::nullopt;
}

TTiledMap ReadTiledMap(const QString &path, TTiledFormat format)
{
    TTiledMap map = ReadNamed(path, format == TTiledFormat::Tmx ? ReadTmx : ReadTiledJson);
    const QDir folder = QFileInfo(path).dir();
    for (TTiledTileset &tileset : map.Tilesets) {
        if (tileset.Source.isEmpty())
            continue;
        const int firstGid = tileset.FirstGid;
        const QString source = tileset.Source;
        tileset = ReadTilesetFile(folder.filePath(source));
        tileset.FirstGid = firstGid;
        tileset.Source = source;
    }
    return map;
}

QByteArray WriteTiledMap(const TTiledMap &map, TTiledFormat format)
{
    return format == TTiledFormat::Tmx ? WriteTmx(map) : WriteTiledJson(map);
}
