#include "AssetPicture.h"

#include <QResource>
#include <QString>

#include <cstdint>
#include <cstring>

namespace {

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

QImage FromDecoded(const QByteArray &raw)
{
    if (raw.size() < HeaderSize)
        return {};
    const std::uint32_t width = ReadWord(raw.constData());
    const std::uint32_t height = ReadWord(raw.constData() + 4);
    if (width == 0 || height == 0 || width > 16384 || height > 16384
        || raw.size() - HeaderSize != qsizetype(width) * qsizetype(height) * 4)
        return {};
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    const qsizetype rowBytes = qsizetype(width) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), raw.constData() + HeaderSize + y * rowBytes, std::size_t(rowBytes));
    return picture;
}

} // namespace

QImage AssetPicture(std::string_view resource)
{
    const QString png = QString::fromUtf8(resource.data(), qsizetype(resource.size()));
    const QResource decoded(DecodedPath(png));
    if (decoded.isValid())
        return FromDecoded(decoded.uncompressedData());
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
