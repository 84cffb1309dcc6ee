/*
 * Reads and writes Tiled maps in either file format, picking the parser or writer that the format
 * calls for and reading files in bounded pieces. ReadTiledMap parses the map through ReadNamed,
 * which prefixes any ETiledError with the file's path. It then replaces each tileset that names a
 * Source with the tileset read from that file beside the map, keeping the map's FirstGid and
 * Source.
 */
#include "TiledFormats.h"

#include "RegularFile.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Far above any real map or tileset, as the map loader's own limit: a device, a huge file or
// one that keeps growing is refused before it can take the memory.
constexpr qsizetype MaxFileSize = 64 * 1024 * 1024;
// The buffer grows by this much before each read, then shrinks back to what actually arrived.
constexpr qsizetype ReadPiece = 64 * 1024;

QByteArray ReadWhole(const QString &path)
{
    const std::filesystem::path file(path.toStdString());
    const TFileDescriptor fd(OpenRegularFile(file));
    QByteArray bytes;
    for (;;) {
        const qsizetype at = bytes.size();
        bytes.resize(at + ReadPiece);
        const ssize_t count = ::read(fd.Get(), bytes.data() + at, std::size_t(ReadPiece));
        bytes.resize(at + std::max<qsizetype>(count, 0));
        // A read cut short by a signal (count -1 with EINTR) keeps the size and simply loops. The
        // limit is checked after each piece, so a file of exactly 64 MiB is accepted, while a
        // larger one is refused with at most one extra piece held in memory; a read of zero marks
        // the end of the file.
        if (count < 0 && errno != EINTR)
            throw EFOpenError(MessagePath(file), ErrorCause(errno));
        if (bytes.size() > MaxFileSize)
            throw EFOpenError(MessagePath(file), "larger than 64 MiB");
        if (count == 0)
            return bytes;
    }
}

// Every message says which file it is about: a map's tileset may come from another.
template <typename TRead> auto ReadNamed(const QString &path, TRead read)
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
    // A tileset file's format follows its own extension: .tmx or .tsx is read as XML, and any
    // other name, even an unknown one, is read as JSON.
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
    // Each Source is resolved against the map's folder, so a relative name is looked for beside
    // the map.
    const QDir folder = QFileInfo(path).dir();
    for (TTiledTileset &tileset : map.Tilesets) {
        if (tileset.Source.isEmpty())
            continue;
        const int firstGid = tileset.FirstGid;
        const QString source = tileset.Source;
        // The file's tileset replaces the whole entry, which is why FirstGid and Source are saved
        // first and put back afterwards.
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
