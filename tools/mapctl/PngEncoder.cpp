#include "PngEncoder.h"

#include <zlib.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace
{
// Level 6 on indexed rows: files a sixth of level 1's at the same time; level 9 saves a
// little more for ten times the time.
constexpr int DeflateLevel = 6;
constexpr std::uint8_t FilterNone = 0;
constexpr std::uint8_t ColourIndexed = 3;
constexpr std::uint8_t ColourRgb = 2;
constexpr std::size_t MaxPaletteSize = 256;

void PutBigEndian(std::vector<std::uint8_t> &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

void PutChunk(std::vector<std::uint8_t> &out, std::string_view type, const std::vector<std::uint8_t> &data)
{
    PutBigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, uInt(out.size() - typeAt));
    PutBigEndian(out, std::uint32_t(crc));
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t> &raw)
{
    std::vector<std::uint8_t> packed(compressBound(uLong(raw.size())));
    uLongf size = uLongf(packed.size());
    if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), DeflateLevel) != Z_OK)
        throw std::runtime_error("PNG: deflate failed");
    packed.resize(size);
    return packed;
}

/// The picture's colours in order of first appearance and every pixel's index among them;
/// nothing when there are more than 256.
struct TIndexed
{
    std::vector<QRgb> Palette;
    std::vector<std::uint8_t> Rows; ///< each row a filter byte, then one index a pixel
};

// A small open-addressing table: a field has a few dozen colours, and looking each pixel up
// in a node-based map would cost more than the whole deflate.
class TColourIndex
{
public:
    std::optional<std::uint8_t> Find(QRgb colour, std::vector<QRgb> &palette)
    {
        std::size_t slot = (colour * 2654435761u) >> 22 & (Slots - 1);
        while (FUsed[slot] && FColour[slot] != colour)
            slot = (slot + 1) & (Slots - 1);
        if (FUsed[slot])
            return FIndex[slot];
        if (palette.size() == MaxPaletteSize)
            return std::nullopt;
        FUsed[slot] = true;
        FColour[slot] = colour;
        FIndex[slot] = std::uint8_t(palette.size());
        palette.push_back(colour);
        return FIndex[slot];
    }

private:
    static constexpr std::size_t Slots = 1024;
    std::array<bool, Slots> FUsed{};
    std::array<QRgb, Slots> FColour{};
    std::array<std::uint8_t, Slots> FIndex{};
};

std::optional<TIndexed> Indexed(const QImage &picture)
{
    TIndexed indexed;
    indexed.Rows.reserve(std::size_t(picture.height()) * std::size_t(picture.width() + 1));
    TColourIndex index;
    for (int y = 0; y < picture.height(); ++y) {
        indexed.Rows.push_back(FilterNone);
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const auto found = index.Find(line[x] | 0xff000000u, indexed.Palette);
            if (!found)
                return std::nullopt;
            indexed.Rows.push_back(*found);
        }
    }
    return indexed;
}

std::vector<std::uint8_t> RgbRows(const QImage &picture)
{
    std::vector<std::uint8_t> rows;
    rows.reserve(std::size_t(picture.height()) * std::size_t(3 * picture.width() + 1));
    for (int y = 0; y < picture.height(); ++y) {
        rows.push_back(FilterNone);
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            rows.insert(rows.end(), {std::uint8_t(qRed(line[x])), std::uint8_t(qGreen(line[x])),
                                     std::uint8_t(qBlue(line[x]))});
    }
    return rows;
}

std::vector<std::uint8_t> Header(const QImage &picture, std::uint8_t colourType)
{
    std::vector<std::uint8_t> header;
    PutBigEndian(header, std::uint32_t(picture.width()));
    PutBigEndian(header, std::uint32_t(picture.height()));
    // 8 bits a sample; deflate, adaptive filters, no interlace: the only methods there are.
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    return header;
}

std::vector<std::uint8_t> PaletteChunk(const std::vector<QRgb> &palette)
{
    std::vector<std::uint8_t> data;
    for (const QRgb colour : palette)
        data.insert(data.end(), {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)),
                                 std::uint8_t(qBlue(colour))});
    return data;
}
} // namespace

std::vector<std::uint8_t> EncodePng(const QImage &picture)
{
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (const auto indexed = Indexed(opaque)) {
        PutChunk(png, "IHDR", Header(opaque, ColourIndexed));
        PutChunk(png, "PLTE", PaletteChunk(indexed->Palette));
        PutChunk(png, "IDAT", Deflate(indexed->Rows));
    } else {
        PutChunk(png, "IHDR", Header(opaque, ColourRgb));
        PutChunk(png, "IDAT", Deflate(RgbRows(opaque)));
    }
    PutChunk(png, "IEND", {});
    return png;
}
