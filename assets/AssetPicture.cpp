#include "AssetPicture.h"

#include <QResource>
#include <QString>

#include <cstdint>
#include <cstring>

namespace
{

constexpr qsizetype HeaderSize = 8;

std::uint32_t ReadWord(const char *at)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(at);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
}

void AppendWord(QByteArray &out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char(value >> shift));
}

// ":/assets/tile.png" -> ":/assets/decoded/tile.rgb32"
QString DecodedPath(const QString &png)
{
    const qsizetype slash = png.lastIndexOf(u'/');
    const qsizetype dot = png.lastIndexOf(u'.');
    return png.left(slash) + QStringLiteral("/decoded") + png.mid(slash, dot - slash) + QStringLiteral(".rgb32");
}

// Pixels `inProgram` stay where they are when word-aligned (see below); others are copied.
QImage FromDecoded(const char *raw, qsizetype size, bool inProgram)
{
    if (size < HeaderSize)
        return {};
    const std::uint32_t width = ReadWord(raw);
    const std::uint32_t height = ReadWord(raw + 4);
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        size - HeaderSize != qsizetype(width) * qsizetype(height) * 4)
        return {};
    const auto *pixels = reinterpret_cast<const uchar *>(raw + HeaderSize);
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (inProgram && reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) == 0)
        return QImage(pixels, int(width), int(height), rowBytes, QImage::Format_RGB32);
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), pixels + y * rowBytes, std::size_t(rowBytes));
    return picture;
}

// An uncompressed resource lives in the program for its whole run, so when its pixels sit
// on a word boundary the picture simply refers to them: pages of sheets that are never drawn
// are never even read. Whoever draws into such a picture gets a copy of their own.
QImage FromDecoded(const QResource &resource)
{
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return FromDecoded(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()), true);
    const QByteArray raw = resource.uncompressedData();
    return FromDecoded(raw.constData(), raw.size(), false);
}

} // namespace

QImage AssetPicture(std::string_view resource)
{
    const QString png = QString::fromUtf8(resource.data(), qsizetype(resource.size()));
    const QResource decoded(DecodedPath(png));
    if (decoded.isValid())
        return FromDecoded(decoded);
    return QImage(png);
}

QByteArray EncodeDecodedPicture(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray raw;
    raw.reserve(HeaderSize + rgb.width() * rgb.height() * 4);
    AppendWord(raw, std::uint32_t(rgb.width()));
    AppendWord(raw, std::uint32_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        raw.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 4);
    return raw;
}
