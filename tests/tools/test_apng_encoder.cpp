// The animated PNG writer: the chunks in the order and with the numbers the PNG standard
// gives, each frame the rectangle that changed, replacing what was there.

#include "TApngEncoder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct TChunk
{
    std::string Type;
    std::vector<std::uint8_t> Data;
};

std::uint32_t BigEndian(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

std::uint16_t BigEndian16(const std::uint8_t *at)
{
    return std::uint16_t(at[0] << 8 | at[1]);
}

// The file's chunks after the signature, each CRC checked over its type and data.
std::vector<TChunk> Chunks(const std::vector<std::uint8_t> &png)
{
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<TChunk> chunks;
    for (std::size_t at = 8; at < png.size();) {
        const std::uint32_t length = BigEndian(&png[at]);
        EXPECT_LE(at + 12 + length, png.size());
        const std::uint8_t *type = &png[at + 4];
        const std::uint32_t crc = BigEndian(type + 4 + length);
        EXPECT_EQ(crc, crc32(0, type, 4 + length)) << "CRC of chunk " << chunks.size();
        chunks.push_back({std::string(type, type + 4), std::vector<std::uint8_t>(type + 4, type + 4 + length)});
        at += 12 + length;
    }
    return chunks;
}

// A frame's control fields.
struct TControl
{
    std::uint32_t Sequence, Width, Height, X, Y;
    std::uint16_t DelayNumerator, DelayDenominator;
    std::uint8_t Dispose, Blend;
    bool operator==(const TControl &) const = default;
};

TControl Control(const TChunk &chunk)
{
    EXPECT_EQ(chunk.Type, "fcTL");
    EXPECT_EQ(chunk.Data.size(), 26u);
    const std::uint8_t *d = chunk.Data.data();
    return {BigEndian(d), BigEndian(d + 4), BigEndian(d + 8), BigEndian(d + 12), BigEndian(d + 16),
            BigEndian16(d + 20), BigEndian16(d + 22), d[24], d[25]};
}

// The rows of a frame's data: a filter byte then one palette index a pixel.
std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t> &data, std::size_t size)
{
    std::vector<std::uint8_t> rows(size);
    uLongf length = uLongf(size);
    EXPECT_EQ(uncompress(rows.data(), &length, data.data(), uLong(data.size())), Z_OK);
    EXPECT_EQ(length, size);
    return rows;
}

QImage Filled(QRgb colour)
{
    QImage frame(8, 6, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

TEST(ApngEncoder, ChunksSequenceNumbersAndTheChangedRectangles)
{
    const QImage first = Filled(qRgb(10, 20, 30));
    QImage second = first;
    second.setPixel(2, 1, qRgb(200, 0, 0));
    second.setPixel(4, 3, qRgb(0, 200, 0)); // the rectangle (2, 1)-(4, 3); (3, 2) is as before
    QImage third = second;
    third.setPixel(7, 5, qRgb(10, 20, 30)); // as before: no change at all
    QImage fourth = second;
    fourth.setPixel(7, 5, qRgb(0, 0, 200));

    TApngEncoder encoder;
    encoder.AddFrame(first, {1, 60}, QRegion());
    encoder.AddFrame(second, {1, 60}, QRegion(second.rect()));
    encoder.AddFrame(third, {1, 60}, QRegion(2, 1, 3, 3)); // where it may differ
    encoder.AddFrame(fourth, {3, 60}, QRegion(7, 5, 1, 1));
    encoder.AddFrame(fourth, {120, 60}, QRegion(fourth.rect()));
    EXPECT_EQ(encoder.Frames(), 3) << "a frame like the one before lengthens it";

    const std::vector<TChunk> chunks = Chunks(encoder.Bytes());
    std::vector<std::string> types;
    for (const TChunk &chunk : chunks)
        types.push_back(chunk.Type);
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "acTL", "PLTE", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL",
                                               "fdAT", "IEND"}));
    ASSERT_EQ(chunks.size(), 10u);

    EXPECT_EQ(chunks[0].Data, (std::vector<std::uint8_t>{0, 0, 0, 8, 0, 0, 0, 6, 8, 3, 0, 0, 0})) << "indexed";
    EXPECT_EQ(chunks[1].Data, (std::vector<std::uint8_t>{0, 0, 0, 3, 0, 0, 0, 0})) << "3 frames, played forever";
    EXPECT_EQ(chunks[2].Data, (std::vector<std::uint8_t>{10, 20, 30, 200, 0, 0, 0, 200, 0, 0, 0, 200}));

    // Sequence numbers count fcTL and fdAT together from 0; delays are reduced fractions;
    // every frame replaces its rectangle and leaves it as it is for the next.
    EXPECT_EQ(Control(chunks[3]), (TControl{0, 8, 6, 0, 0, 1, 60, 0, 0})) << "whole";
    EXPECT_EQ(Control(chunks[5]), (TControl{1, 3, 3, 2, 1, 1, 30, 0, 0})) << "lengthened to 2/60";
    EXPECT_EQ(BigEndian(chunks[6].Data.data()), 2u);
    EXPECT_EQ(Control(chunks[7]), (TControl{3, 1, 1, 7, 5, 41, 20, 0, 0})) << "3/60 + 120/60";
    EXPECT_EQ(BigEndian(chunks[8].Data.data()), 4u);

    std::vector<std::uint8_t> whole;
    for (int row = 0; row < 6; ++row)
        whole.insert(whole.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Inflated(chunks[4].Data, whole.size()), whole) << "the first frame, every pixel its colour";
    const std::vector<std::uint8_t> changed(chunks[6].Data.begin() + 4, chunks[6].Data.end());
    EXPECT_EQ(Inflated(changed, 3 * 4), (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));

    QImage plain;
    const std::vector<std::uint8_t> png = encoder.Bytes();
    ASSERT_TRUE(plain.loadFromData(png.data(), int(png.size()), "PNG"));
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), first) << "a plain reader shows the first frame";
}

TEST(ApngEncoder, RefusesFramesOfAnotherSizeAndMoreThan256Colours)
{
    TApngEncoder encoder;
    encoder.AddFrame(Filled(qRgb(1, 2, 3)), {1, 60}, QRegion());
    EXPECT_THROW(encoder.AddFrame(QImage(9, 6, QImage::Format_RGB32), {1, 60}, QRegion()), std::invalid_argument);

    QImage many(16, 16, QImage::Format_RGB32);
    for (int i = 0; i < 256; ++i)
        many.setPixel(i % 16, i / 16, qRgb(i, 255 - i, 7));
    TApngEncoder full;
    full.AddFrame(many, {1, 60}, QRegion());
    many.setPixel(3, 3, qRgb(1, 2, 3));
    EXPECT_THROW(full.AddFrame(many, {1, 60}, QRegion(3, 3, 1, 1)), std::runtime_error) << "a 257th colour";
}

} // namespace
