/*
 * Decodes and encodes the gid lists of Tiled tile layers. DecodeLayerData chooses CSV or base64 by
 * encoding. Base64 data may also be zlib or gzip compressed and is then inflated through
 * InflateZlib, with a byte limit taken from the expected tile count. Every path ends by requiring
 * exactly count gids. FieldLayerTiles gives that count for a field-sized layer, and CsvLayerData
 * writes gids back as CSV rows.
 */
#include "TiledLayerData.h"

#include "MapGeometry.h"
#include "StreamErrors.h"
#include "TiledMap.h"
#include "ZlibInflate.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>

using namespace Qt::Literals::StringLiterals;

namespace
{
// Each gid takes four bytes in base64 data.
constexpr std::size_t GidBytes = 4;

void RequireCount(std::size_t found, std::size_t count)
{
    if (found != count)
        throw ETiledError(u"the layer data holds %1 tiles, not %2"_s.arg(found).arg(count));
}

std::vector<std::uint32_t> DecodeCsv(const QByteArray &text, std::size_t count)
{
    std::vector<std::uint32_t> gids;
    // Every comma-separated item must parse as an unsigned number once trimmed, so an empty item,
    // such as one after a trailing comma, throws.
    for (const QByteArray &item : text.split(',')) {
        bool ok = false;
        gids.push_back(item.trimmed().toUInt(&ok));
        if (!ok)
            throw ETiledError(u"'%1' in the CSV layer data is not a tile id"_s.arg(QString::fromUtf8(item.trimmed())));
    }
    RequireCount(gids.size(), count);
    return gids;
}

// Stops as soon as the output runs past what the layer can hold, so a small stream that
// inflates to gigabytes costs nothing.
QByteArray Inflate(const QByteArray &packed, TDeflateWrapper wrapper, std::size_t limit)
{
    QByteArray bytes;
    bool given = false;
    try {
        InflateZlib(
            [&] {
                // Hands over the whole packed buffer on the first call and an empty span on every
                // later call.
                const auto piece = given ? std::span<const std::uint8_t>()
                                         : std::span(reinterpret_cast<const std::uint8_t *>(packed.data()),
                                                     static_cast<std::size_t>(packed.size()));
                given = true;
                return piece;
            },
            [&](std::span<const std::uint8_t> piece) {
                bytes.append(reinterpret_cast<const char *>(piece.data()), static_cast<qsizetype>(piece.size()));
                // The limit is count * GidBytes, so inflation stops once the output exceeds a full
                // layer; for example, 300 cells allow 1200 bytes.
                if (static_cast<std::size_t>(bytes.size()) > limit)
                    throw ETiledError(u"the layer data holds more than %1 tiles"_s.arg(limit / GidBytes));
            },
            wrapper);
    } catch (const EDecompressionError &) {
        // A damaged stream is reported as an ETiledError, like every other layer data problem.
        throw ETiledError(u"the compressed layer data is damaged"_s);
    }
    return bytes;
}

// Nothing for data stored as it is.
std::optional<TDeflateWrapper> Wrapper(QStringView compression)
{
    // An empty compression name means the data is stored uncompressed.
    if (compression.isEmpty())
        return std::nullopt;
    if (compression == u"zlib")
        return TDeflateWrapper::Zlib;
    if (compression == u"gzip")
        return TDeflateWrapper::Gzip;
    if (compression == u"zstd")
        throw ETiledError(
            u"zstd-compressed layer data cannot be read; save the map with zlib, gzip or no compression"_s);
    throw ETiledError(u"unknown layer data compression '%1'"_s.arg(compression));
}

std::vector<std::uint32_t> DecodeBase64(const QByteArray &text, QStringView compression, std::size_t count)
{
    const std::optional<TDeflateWrapper> wrapper = Wrapper(compression);
    // simplified() turns every run of whitespace, line breaks included, into a single space, and
    // replace() then removes those spaces; any invalid base64 aborts decoding.
    const auto decoded = QByteArray::fromBase64Encoding(text.simplified().replace(' ', QByteArray()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw ETiledError(u"the base64 layer data is not base64"_s);
    const QByteArray bytes = wrapper ? Inflate(*decoded, *wrapper, count * GidBytes) : *decoded;
    // Data whose length is not a multiple of four cannot be split into gids.
    if (bytes.size() % GidBytes != 0)
        throw ETiledError(u"the layer data is %1 bytes, not a whole number of tiles"_s.arg(bytes.size()));
    std::vector<std::uint32_t> gids;
    for (qsizetype at = 0; at < bytes.size(); at += GidBytes) {
        std::uint32_t gid = 0;
        for (std::size_t i = 0; i < GidBytes; ++i)
            gid |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + qsizetype(i)])) << (8 * i);
        gids.push_back(gid);
    }
    RequireCount(gids.size(), count);
    return gids;
}
} // namespace

// Refuses any layer size other than the field's, and returns the cell count that bounds decoding.
std::size_t FieldLayerTiles(int width, int height)
{
    if (width != MapCols || height != MapRows)
        throw ETiledError(
            u"the layer is %1 x %2 tiles, not %3 x %4"_s.arg(width).arg(height).arg(MapCols).arg(MapRows));
    return std::size_t(MapCols) * MapRows;
}

std::vector<std::uint32_t> DecodeLayerData(QStringView encoding, QStringView compression, const QByteArray &text,
                                           std::size_t count)
{
    if (encoding == u"csv")
        return DecodeCsv(text, count);
    if (encoding == u"base64")
        return DecodeBase64(text, compression, count);
    throw ETiledError(u"unknown layer data encoding '%1'"_s.arg(encoding));
}

QByteArray CsvLayerData(const std::vector<std::uint32_t> &gids, int width)
{
    // Starts and ends with a line break and puts a comma after every id but the last, plus a line
    // break after every width-th one. With width 3, gids 1 to 6 give "\n1,2,3,\n4,5,6\n".
    QByteArray text = "\n";
    for (std::size_t i = 0; i < gids.size(); ++i) {
        text += QByteArray::number(gids[i]);
        if (i + 1 < gids.size())
            text += (i + 1) % std::size_t(width) == 0 ? ",\n" : ",";
    }
    return text + '\n';
}
