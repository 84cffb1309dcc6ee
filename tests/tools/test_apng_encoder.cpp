// The animated PNG writer: the chunks in the order and with the numbers the PNG standard
// gives, each frame the rectangle that changed, replacing what was there or laid over it,
// sent as it is added.

#include "TApngEncoder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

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
    return {BigEndian(d),
            BigEndian(d + 4),
            BigEndian(d + 8),
            BigEndian(d + 12),
            BigEndian(d + 16),
            BigEndian16(d + 20),
            BigEndian16(d + 22),
            d[24],
            d[25]};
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

QImage Filled(QRgb colour, QSize size = QSize(8, 6))
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(colour);
    return frame;
}

// An encoder whose bytes are kept, the opening put over the first bytes at the end, as a
// file is written.
struct TEncoded
{
    std::vector<std::uint8_t> Bytes;
    TApngEncoder Encoder{
        [this](std::span<const std::uint8_t> bytes) { Bytes.insert(Bytes.end(), bytes.begin(), bytes.end()); }};

    std::vector<std::uint8_t> Finish()
    {
        const std::vector<std::uint8_t> opening = Encoder.Finish();
        EXPECT_EQ(opening.size(), TApngEncoder::OpeningSize);
        std::ranges::copy(opening, Bytes.begin());
        return Bytes;
    }
};

// Every frame as a reader that follows the standard shows it: each fcTL's rectangle replaces
// (blend 0) or, its transparent pixels left out, lies over (blend 1) what the frames before
// show.
std::vector<QImage> Composed(const std::vector<TChunk> &chunks)
{
    const std::vector<std::uint8_t> &palette = chunks[2].Data;
    const std::vector<std::uint8_t> &alpha = chunks[3].Data;
    const std::uint32_t width = BigEndian(chunks[0].Data.data());
    QImage canvas(int(width), int(BigEndian(chunks[0].Data.data() + 4)), QImage::Format_RGB32);
    std::vector<QImage> frames;
    for (std::size_t i = 4; i + 1 < chunks.size(); i += 2) {
        const TControl control = Control(chunks[i]);
        const bool first = chunks[i + 1].Type == "IDAT";
        const std::vector<std::uint8_t> data(chunks[i + 1].Data.begin() + (first ? 0 : 4), chunks[i + 1].Data.end());
        const std::vector<std::uint8_t> rows = Inflated(data, control.Height * (control.Width + 1));
        for (std::uint32_t y = 0; y < control.Height; ++y)
            for (std::uint32_t x = 0; x < control.Width; ++x) {
                const std::uint8_t index = rows[y * (control.Width + 1) + 1 + x];
                if (control.Blend == 1 && index < alpha.size() && alpha[index] == 0)
                    continue;
                canvas.setPixel(int(control.X + x), int(control.Y + y),
                                qRgb(palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]));
            }
        frames.push_back(canvas.copy());
    }
    return frames;
}

// The chunks of `frames` a step each, every pixel after the first frame allowed to change.
std::vector<TChunk> EachAStep(const std::vector<QImage> &frames)
{
    TEncoded encoded;
    for (const QImage &frame : frames)
        encoded.Encoder.AddFrame(frame, {1, 60}, QRegion(frame.rect()));
    return Chunks(encoded.Finish());
}

std::vector<std::string> Types(const std::vector<TChunk> &chunks)
{
    std::vector<std::string> types;
    for (const TChunk &chunk : chunks)
        types.push_back(chunk.Type);
    return types;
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

    TEncoded encoded;
    encoded.Encoder.AddFrame(first, {1, 60}, QRegion());
    const std::size_t sentFirst = encoded.Bytes.size();
    encoded.Encoder.AddFrame(second, {1, 60}, QRegion(second.rect()));
    EXPECT_GT(encoded.Bytes.size(), sentFirst) << "the first frame is sent once the second cannot lengthen it";
    encoded.Encoder.AddFrame(third, {1, 60}, QRegion(2, 1, 3, 3)); // where it may differ
    encoded.Encoder.AddFrame(fourth, {3, 60}, QRegion(7, 5, 1, 1));
    encoded.Encoder.AddFrame(fourth, {120, 60}, QRegion(fourth.rect()));
    EXPECT_EQ(encoded.Encoder.Frames(), 3) << "a frame like the one before lengthens it";

    const std::vector<std::uint8_t> png = encoded.Finish();
    const std::vector<TChunk> chunks = Chunks(png);
    EXPECT_EQ(Types(chunks), (std::vector<std::string>{"IHDR", "acTL", "PLTE", "tRNS", "fcTL", "IDAT", "fcTL", "fdAT",
                                                       "fcTL", "fdAT", "IEND"}));
    ASSERT_EQ(chunks.size(), 11u);

    EXPECT_EQ(chunks[0].Data, (std::vector<std::uint8_t>{0, 0, 0, 8, 0, 0, 0, 6, 8, 3, 0, 0, 0})) << "indexed";
    EXPECT_EQ(chunks[1].Data, (std::vector<std::uint8_t>{0, 0, 0, 3, 0, 0, 0, 0})) << "3 frames, played forever";
    std::vector<std::uint8_t> palette{0, 0, 0, 10, 20, 30, 200, 0, 0, 0, 200, 0, 0, 0, 200};
    palette.resize(768);
    EXPECT_EQ(chunks[2].Data, palette) << "the transparent colour first, then the colours as met, 256 in all";
    EXPECT_EQ(chunks[3].Data, (std::vector<std::uint8_t>{0})) << "index 0 transparent, the rest opaque";

    // Sequence numbers count fcTL and fdAT together from 0; delays are reduced fractions;
    // no frame is disposed of.
    const TControl whole = Control(chunks[4]);
    EXPECT_EQ(whole, (TControl{0, 8, 6, 0, 0, 1, 60, 0, 0})) << "whole, replacing";
    const TControl changed = Control(chunks[6]);
    EXPECT_EQ(changed, (TControl{1, 3, 3, 2, 1, 1, 30, 0, changed.Blend})) << "lengthened to 2/60";
    EXPECT_EQ(BigEndian(chunks[7].Data.data()), 2u);
    const TControl last = Control(chunks[8]);
    EXPECT_EQ(last, (TControl{3, 1, 1, 7, 5, 41, 20, 0, last.Blend})) << "3/60 + 120/60";
    EXPECT_EQ(BigEndian(chunks[9].Data.data()), 4u);

    EXPECT_EQ(Composed(chunks), (std::vector<QImage>{first, second, fourth}));
    QImage plain;
    ASSERT_TRUE(plain.loadFromData(png.data(), int(png.size()), "PNG"));
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32), first) << "a plain reader shows the first frame";
}

// Two changes far apart on a busy picture are cheaper laid over it, the rest transparent; a
// change that fills its rectangle replaces it. Either way the frames are shown as they were,
// also where a changed pixel goes back to what it was two frames before.
TEST(ApngEncoder, ChangesFarApartAreLaidOverTheFrameBefore)
{
    QImage busy(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < busy.height(); ++y)
        for (int x = 0; x < busy.width(); ++x)
            busy.setPixel(x, y, qRgb((x * 7 + y * 3) % 13 * 15, (x + y * 5) % 11 * 20, 40)); // 143 colours
    QImage apart = busy;
    apart.setPixel(1, 1, qRgb(255, 255, 255));
    apart.setPixel(62, 46, qRgb(255, 255, 255));
    QImage dense = apart;
    dense.fill(qRgb(255, 0, 0));
    QImage back = busy;
    back.setPixel(62, 46, qRgb(255, 255, 255));

    const std::vector<TChunk> chunks = EachAStep({busy, apart, dense, back});
    ASSERT_EQ(chunks.size(), 13u);
    EXPECT_EQ(Control(chunks[6]).Blend, 1) << "two pixels in 62 x 46";
    EXPECT_EQ(Control(chunks[8]).Blend, 0) << "every pixel changed";
    EXPECT_EQ(Composed(chunks), (std::vector<QImage>{busy, apart, dense, back}));
}

// A change is found against what the frames so far show, wherever the frame before it changed.
TEST(ApngEncoder, ChangeBackIsAFrameOfItsOwn)
{
    const QImage base = Filled(qRgb(10, 20, 30));
    QImage changed = base;
    changed.setPixel(5, 2, qRgb(200, 0, 0));
    const std::vector<TChunk> chunks = EachAStep({base, changed, base});
    ASSERT_EQ(chunks.size(), 11u);
    EXPECT_EQ(Control(chunks[8]), (TControl{3, 1, 1, 5, 2, 1, 60, 0, 0}));
    EXPECT_EQ(Composed(chunks).back(), base) << "the first colour again";
}

TEST(ApngEncoder, RefusesFramesOfAnotherSizeAndMoreThan255Colours)
{
    TApngEncoder encoder([](std::span<const std::uint8_t>) {});
    EXPECT_THROW(encoder.Finish(), std::logic_error) << "no frame";
    encoder.AddFrame(Filled(qRgb(1, 2, 3)), {1, 60}, QRegion());
    EXPECT_THROW(encoder.AddFrame(QImage(9, 6, QImage::Format_RGB32), {1, 60}, QRegion()), std::invalid_argument);

    QImage many(16, 16, QImage::Format_RGB32);
    for (int i = 0; i < 255; ++i)
        many.setPixel(i % 16, i / 16, qRgb(i, 255 - i, 7));
    many.setPixel(15, 15, qRgb(0, 255, 7));
    TApngEncoder full([](std::span<const std::uint8_t>) {});
    full.AddFrame(many, {1, 60}, QRegion());
    many.setPixel(3, 3, qRgb(1, 2, 3));
    EXPECT_THROW(full.AddFrame(many, {1, 60}, QRegion(3, 3, 1, 1)), std::runtime_error) << "a 256th colour";
}

} // namespace
