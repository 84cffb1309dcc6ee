/*
 * Tests a canvas that draws on a QImage. Rectangles must produce exact pen and brush pixels with
 * clipping, and drawing counts only between Acquire and Release, which nest. Font sizes in points
 * map to pixel sizes, and text is drawn unblended in FontColor. Picture turns an image into rows
 * of characters, so an expected rectangle can be written out as text art.
 */
#include "TDXCanvas.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Exact colours let Picture tell the three apart; anything else, such as a blended edge, shows as
// '?'.
const QRgb Background = qRgb(0, 0, 0);
const QRgb Pen = qRgb(255, 0, 0);
const QRgb Brush = qRgb(0, 255, 0);

/// '.' background, '#' pen, 'o' brush.
std::vector<std::string> Picture(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Since no expectation holds a '?', every case also demands that no pixel is blended.
            row += pixel == Pen ? '#' : pixel == Brush ? 'o' : pixel == Background ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Left, Top, Right and Bottom are passed to Rectangle in that order.
struct RectangleCase
{
    const char *Name;
    int PenWidth;
    Qt::BrushStyle BrushStyle;
    int Left, Top, Right, Bottom;
    std::vector<std::string> Expected;
};

// In the first case, (1, 1)-(6, 5) lights columns 1 to 5 and rows 1 to 4. In the second, a
// two-pixel pen on (1, 0)-(7, 6) grows inward, filling columns 1 to 6 and rows 0 to 5. Top-left
// clipping at (-2, -2)-(3, 3) leaves the right and bottom edges at column and row 2. A rectangle
// with Left equal to Right draws nothing, even with a solid brush.
const RectangleCase RectangleCases[] = {
    {"one pixel: right and bottom exclusive",
     1,
     Qt::NoBrush,
     1,
     1,
     6,
     5,
     {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
    {"two pixels: inside the rectangle",
     2,
     Qt::NoBrush,
     1,
     0,
     7,
     6,
     {".######.", ".######.", ".##..##.", ".##..##.", ".######.", ".######."}},
    {"solid brush fills the inside",
     1,
     Qt::SolidPattern,
     0,
     1,
     5,
     5,
     {"........", "#####...", "#ooo#...", "#ooo#...", "#####...", "........"}},
    {"clipped at the top-left",
     1,
     Qt::NoBrush,
     -2,
     -2,
     3,
     3,
     {"..#.....", "..#.....", "###.....", "........", "........", "........"}},
    {"clipped at the bottom-right",
     2,
     Qt::NoBrush,
     5,
     3,
     12,
     12,
     {"........", "........", "........", ".....###", ".....###", ".....##."}},
    {"empty rectangle draws nothing",
     1,
     Qt::SolidPattern,
     3,
     3,
     3,
     5,
     {"........", "........", "........", "........", "........", "........"}},
};

class CanvasRectangle : public ::testing::TestWithParam<RectangleCase>
{};

TEST_P(CanvasRectangle, DrawsExactlyTheseBorderPixels)
{
    const RectangleCase &c = GetParam();
    // Eight by six pixels, matching the eight characters and six rows of each expectation.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Background);
    TDXCanvas canvas(image);
    canvas.PenColor = QColor(Pen);
    canvas.PenWidth = c.PenWidth;
    canvas.BrushStyle = c.BrushStyle;
    canvas.BrushColor = QColor(Brush);
    // Rectangle draws only while acquired.
    canvas.Acquire();
    canvas.Rectangle(c.Left, c.Top, c.Right, c.Bottom);
    canvas.Release();
    EXPECT_EQ(Picture(image), c.Expected);
}

// Tests are named by index because a case's Name holds spaces, which a test name may not.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasRectangle, ::testing::ValuesIn(RectangleCases),
                         [](const auto &info) { return std::to_string(info.index); });

// Drawing before any Acquire is dropped. Two Acquires need two Releases before the canvas stops
// being acquired, and after the last Release drawing is dropped again, so the image must still
// equal its copy.
TEST(Canvas, DrawsNothingOutsideAcquireAndRelease)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Background);
    const QImage before = image.copy();
    TDXCanvas canvas(image);
    canvas.Rectangle(0, 0, 8, 6);
    canvas.TextOut(0, 0, QStringLiteral("FPS: 0"));
    canvas.Acquire();
    canvas.Acquire();
    canvas.Release();
    EXPECT_TRUE(canvas.Acquired()) << "acquire pairs nest";
    canvas.Release();
    canvas.Rectangle(0, 0, 8, 6);
    EXPECT_FALSE(canvas.Acquired());
    EXPECT_EQ(image, before);
}

// The default of 8 points is 11 pixels.
TEST(Canvas, StartsWithSmallSansFontInWindowTextColour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    const TDXCanvas canvas(image);
    EXPECT_EQ(canvas.FontSize(), 8);
    EXPECT_EQ(canvas.Font.pixelSize(), 11);
    EXPECT_EQ(canvas.Font.styleHint(), QFont::SansSerif);
    EXPECT_EQ(canvas.FontColor, QGuiApplication::palette().color(QPalette::WindowText));
}

// Each pixel size is the points times 4/3, rounded to nearest: 8 gives 10.67, so 11, and 1 gives
// 1.33, so 1. Setting points on the font directly must still read back through FontSize.
TEST(Canvas, FontSizeInPointsWhicheverWayTheFontWasSized)
{
    QImage image(8, 8, QImage::Format_RGB32);
    TDXCanvas canvas(image);
    const struct
    {
        int Points;
        int Pixels;
    } sizes[] = {{8, 11}, {12, 16}, {9, 12}, {24, 32}, {1, 1}};
    for (const auto &size : sizes) {
        canvas.SetFontSize(size.Points);
        EXPECT_EQ(canvas.Font.pixelSize(), size.Pixels) << size.Points;
        EXPECT_EQ(canvas.FontSize(), size.Points);
    }
    canvas.Font.setPointSize(14);
    EXPECT_EQ(canvas.FontSize(), 14);
}

// Bounding box of the pixels that differ from the background colour.
QRect InkBounds(const QImage &image, QRgb background)
{
    // A default QRect is null, and or-ing a pixel's rect into it starts the box there. An image
    // with no ink gives an empty box, which the text test asserts against.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The same text is drawn first at 8 points and then at 12 points in red. An empty Acquire and
// Release pair between them must not lose the new font. The pixel loop allows only green or red,
// so anti-aliasing or a filled background box behind the glyphs would fail.
TEST(Canvas, TextIsCrispInFontColourOnClearBackgroundAndKeepsItsSize)
{
    QImage image(120, 40, QImage::Format_RGB32);
    const QRgb green = qRgb(0, 128, 0);
    image.fill(green);
    TDXCanvas canvas(image);
    canvas.Acquire();
    canvas.TextOut(2, 3, QStringLiteral("FPS: 60"));
    canvas.Release();
    const QRect small = InkBounds(image, green);

    image.fill(green);
    canvas.FontColor = Qt::red;
    canvas.SetFontSize(12);
    EXPECT_EQ(canvas.FontSize(), 12);
    EXPECT_EQ(canvas.Font.pixelSize(), 16);
    canvas.Acquire();
    canvas.Release();
    canvas.Acquire(); // a later use keeps the font of the earlier one
    canvas.TextOut(2, 3, QStringLiteral("FPS: 60"));
    canvas.Release();
    const QRect large = InkBounds(image, green);

    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(large.isEmpty());
    EXPECT_GT(large.height(), small.height());
    EXPECT_GT(large.width(), small.width());
    EXPECT_GE(large.top(), 3) << "the text's top-left is at (x, y)";
    EXPECT_GE(large.left(), 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == green || pixel == qRgb(255, 0, 0))
                << "no blended or background pixels at " << x << "," << y;
        }
}

// The image is cleared before each frame. The third image must equal the first and differ from the
// second, so each call draws the text it is given.
TEST(Canvas, EachTextDrawsItsOwnGlyphsFrameAfterFrame)
{
    QImage image(60, 20, QImage::Format_RGB32);
    TDXCanvas canvas(image);
    canvas.FontColor = Qt::white;
    std::vector<QImage> drawn;
    for (const char *text : {"FPS: 59", "FPS: 60", "FPS: 59"}) {
        image.fill(Background);
        canvas.Acquire();
        canvas.TextOut(0, 0, QString::fromLatin1(text));
        canvas.Release();
        drawn.push_back(image.copy());
    }
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(drawn[0], drawn[2]);
}

// The text is drawn at (30, 20), away from the rectangle. With right and bottom exclusive, (0,
// 0)-(10, 10) puts the border on rows and columns 0 and 9, so (10, 10) lies outside and (5, 5) is
// an unfilled inside.
TEST(Canvas, RectangleAfterTextInOneAcquireStillDrawsExactly)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Background);
    TDXCanvas canvas(image);
    canvas.BrushStyle = Qt::NoBrush;
    canvas.PenColor = QColor(Pen);
    canvas.FontColor = QColor(Brush);
    canvas.Acquire();
    canvas.TextOut(30, 20, QStringLiteral("x"));
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Release();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(image.pixel(i, 0), Pen);
        EXPECT_EQ(image.pixel(i, 9), Pen);
        EXPECT_EQ(image.pixel(0, i), Pen);
        EXPECT_EQ(image.pixel(9, i), Pen);
    }
    EXPECT_EQ(image.pixel(10, 10), Background);
    EXPECT_EQ(image.pixel(5, 5), Background);
}

} // namespace
