// mapctl's PNG writer: every picture comes back pixel for pixel, indexed while 256 colours
// suffice and RGB beyond.

#include "PngEncoder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

// Pixel i in row order gets colour number i % colours; red holds its low byte and blue its high
// byte, so each number is a distinct colour, e.g. 257 gives qRgb(1, 7, 1).
QImage WithColours(int width, int height, int colours)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = (y * width + x) % colours;
            picture.setPixel(x, y, qRgb(n & 0xff, (n * 7) & 0xff, n >> 8));
        }
    return picture;
}

// PNG colour type codes, read from byte 25: after 8 signature bytes, 8 of IHDR length and name, 8
// of width and height and one of bit depth.
constexpr std::uint8_t Indexed = 3;
constexpr std::uint8_t Rgb = 2;

TEST(PngEncoder, DecodesToTheSamePixelsIndexedUpTo256ColoursRgbBeyond)
{
    QImage withAlpha(5, 3, QImage::Format_ARGB32);
    withAlpha.fill(qRgba(10, 20, 30, 255));
    struct Case
    {
        const char *Name;
        QImage Picture;
        std::uint8_t ColourType;
    };
    const Case cases[] = {
        {"one pixel", WithColours(1, 1, 1), Indexed},
        {"a field's few colours", WithColours(600, 520, 36), Indexed},
        {"exactly 256", WithColours(64, 4, 256), Indexed},
        {"257", WithColours(257, 1, 257), Rgb},
        {"many", WithColours(300, 200, 4000), Rgb},
        {"opaque ARGB", withAlpha, Indexed},
    };
    for (const Case &c : cases) {
        const std::vector<std::uint8_t> png = EncodePng(c.Picture);
        // 33 bytes are the signature plus the whole IHDR chunk, so png[25] is in range.
        ASSERT_GT(png.size(), 33u) << c.Name;
        EXPECT_EQ(png[25], c.ColourType) << c.Name;
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(png.data(), int(png.size()), "PNG")) << c.Name;
        // Both sides are converted to RGB32 so only pixel values are compared, not the format the
        // decoder chose.
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), c.Picture.convertToFormat(QImage::Format_RGB32))
            << c.Name;
    }
}

} // namespace
