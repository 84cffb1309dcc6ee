/*
 * Turns a picture into PNG bytes. The picture is first made opaque RGB32, then indexed against a
 * palette built as the pixels are met. If the palette holds every colour, the file is indexed,
 * with PLTE; if a colour does not fit, the work is dropped and the file is RGB at three bytes a
 * pixel. Either way each row starts with the no-filter byte, all rows go deflated into one IDAT,
 * and IEND closes the file.
 */
#include "PngEncoder.h"

#include "PngChunks.h"
#include "TPngPalette.h"

#include <optional>

namespace
{
/// The picture's colours and every pixel's index among them.
struct TIndexed
{
    TPngPalette Palette;
    std::vector<std::uint8_t> Rows; ///< each row a filter byte, then one index a pixel
};

// Nothing when there are more than 256 colours.
std::optional<TIndexed> Indexed(const QImage &picture)
{
    TIndexed indexed;
    // One filter byte plus one index a pixel: a 3×2 picture reserves 2 × 4 = 8 bytes.
    indexed.Rows.reserve(std::size_t(picture.height()) * std::size_t(picture.width() + 1));
    for (int y = 0; y < picture.height(); ++y) {
        indexed.Rows.push_back(PngFilterNone);
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The palette compares all 32 bits, so alpha is forced to full before the lookup.
            const auto found = indexed.Palette.Find(line[x] | 0xff000000u);
            // A colour past the palette's 256 ends the attempt, and the rows built so far are
            // thrown away.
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
        rows.push_back(PngFilterNone);
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            rows.insert(rows.end(),
                        {std::uint8_t(qRed(line[x])), std::uint8_t(qGreen(line[x])), std::uint8_t(qBlue(line[x]))});
    }
    return rows;
}
} // namespace

std::vector<std::uint8_t> EncodePng(const QImage &picture)
{
    // RGB32 stores every pixel as 0xffRRGGBB, so each scan line can be read as QRgb values.
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> png(PngSignature.begin(), PngSignature.end());
    if (const auto indexed = Indexed(opaque)) {
        PutChunk(png, "IHDR", HeaderData(opaque.size(), PngColourIndexed));
        PutChunk(png, "PLTE", indexed->Palette.ChunkData());
        PutChunk(png, "IDAT", Deflate(indexed->Rows));
    } else {
        PutChunk(png, "IHDR", HeaderData(opaque.size(), PngColourRgb));
        PutChunk(png, "IDAT", Deflate(RgbRows(opaque)));
    }
    PutChunk(png, "IEND", {});
    return png;
}
