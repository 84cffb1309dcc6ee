// The five pick-ups, each twice: a dark outline and a glowing yellow one.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

namespace
{

// Each item takes a cell 40 pixels wide, and the sheet is ten cells wide, so it is 400 by 45. Each
// drawer's `x` is the left edge of its cell, and every coordinate inside a drawer is an offset
// from that edge.
constexpr int ItemWidth = 40;
constexpr int ItemHeight = 45;
// Used for the eyes and other dark details, and as the outline colour of the even, dark-outlined
// cells.
const QColor ItemInk(24, 24, 41);

// Later fills cover earlier ones, so the body comes first, then the highlights, then the eyes.
// Each eye is a dark block with a white dot on top.
void WaterDrop(TPixelPainter &p, int x)
{
    p.polygon(QPolygon({QPoint(x + 20, 8), QPoint(x + 31, 28), QPoint(x + 9, 28)}), QColor(49, 132, 239));
    p.ellipse(x + 20, 30, 11, 10, QColor(49, 132, 239));
    p.ellipse(x + 17, 27, 5, 6, QColor(132, 198, 255));
    p.ellipse(x + 14, 24, 1.5, 3, Qt::white);
    p.rect(x + 16, 29, 3, 5, ItemInk);
    p.rect(x + 23, 29, 3, 5, ItemInk);
    p.dot(x + 17, 30, Qt::white);
    p.dot(x + 24, 30, Qt::white);
}

void HornedMask(TPixelPainter &p, int x)
{
    const QColor horn(239, 231, 206);
    p.polygon(QPolygon({QPoint(x + 8, 26), QPoint(x + 5, 7), QPoint(x + 15, 20)}), horn);
    p.polygon(QPolygon({QPoint(x + 32, 26), QPoint(x + 35, 7), QPoint(x + 25, 20)}), horn);
    p.ellipse(x + 20, 30, 14, 11, QColor(123, 49, 165));
    p.ellipse(x + 17, 26, 8, 5, QColor(165, 99, 206));
    p.polygon(QPolygon({QPoint(x + 10, 27), QPoint(x + 18, 29), QPoint(x + 17, 33), QPoint(x + 11, 31)}), ItemInk);
    p.polygon(QPolygon({QPoint(x + 30, 27), QPoint(x + 22, 29), QPoint(x + 23, 33), QPoint(x + 29, 31)}), ItemInk);
    p.rect(x + 13, 30, 2, 1, QColor(255, 231, 74));
    p.rect(x + 25, 30, 2, 1, QColor(255, 231, 74));
    p.rect(x + 16, 37, 8, 1, ItemInk);
}

void Turtle(TPixelPainter &p, int x)
{
    const QColor skin(123, 198, 74);
    // The four legs are drawn before the shell, so the shell covers their inner halves and only
    // the stubs stick out.
    for (const int lx : {9, 31}) {
        p.ellipse(x + lx, 21, 3, 4, skin);
        p.ellipse(x + lx, 39, 3, 3, skin);
    }
    // The shell below covers rows up to 41, so only rows 42 to 44 of this head stay visible, and
    // those rows hold both eyes.
    p.ellipse(x + 20, 42, 4, 3, skin); // head, tipped over
    p.dot(x + 18, 43, ItemInk);
    p.dot(x + 22, 43, ItemInk);
    p.ellipse(x + 20, 31, 14, 11, QColor(41, 123, 41));
    p.ellipse(x + 20, 31, 11, 8.5, QColor(222, 214, 140));
    p.rect(x + 13, 30, 15, 1, QColor(173, 156, 90));
    p.rect(x + 20, 24, 1, 15, QColor(173, 156, 90));
    p.ellipse(x + 16, 27, 3, 2, QColor(247, 243, 198));
}

void Potion(TPixelPainter &p, int x)
{
    // The pale glass bulb is painted first. The blue liquid sits two rows lower and slightly
    // smaller, so a rim of glass shows around it.
    p.ellipse(x + 20, 32, 12, 11, QColor(214, 231, 239));
    p.ellipse(x + 20, 34, 10.5, 8.5, QColor(41, 107, 231));
    p.rect(x + 11, 30, 19, 3, QColor(99, 165, 255));
    p.rect(x + 16, 12, 9, 11, QColor(214, 231, 239));
    p.rect(x + 15, 8, 11, 5, QColor(165, 107, 57));
    p.rect(x + 15, 8, 11, 1, QColor(206, 148, 90));
    p.ellipse(x + 14, 30, 2, 4, Qt::white);
    p.rect(x + 17, 14, 1, 8, Qt::white);
}

void RollerSkate(TPixelPainter &p, int x)
{
    const QColor red(222, 41, 33);
    p.rect(x + 9, 10, 12, 22, red);
    p.ellipse(x + 21, 30, 12, 6, red);
    p.rect(x + 9, 10, 12, 3, QColor(255, 239, 231));
    p.rect(x + 11, 16, 8, 1, QColor(140, 16, 16));
    p.rect(x + 11, 20, 8, 1, QColor(140, 16, 16));
    // The plate spans rows 33 to 35, under the boot. The wheels, centred on row 39, overlap its
    // bottom edge.
    p.rect(x + 7, 33, 28, 3, QColor(90, 90, 99));
    for (const int wx : {12, 29}) {
        p.ellipse(x + wx, 39, 4, 4, QColor(49, 49, 57));
        p.ellipse(x + wx, 39, 2, 2, QColor(255, 214, 49));
    }
    p.ellipse(x + 24, 27, 4, 2, QColor(255, 140, 123));
}

} // namespace

QImage DrawGoods()
{
    // Ten cells: item i is drawn twice, at cells 2i and 2i+1. For example, Potion (i = 3) lands at
    // cells 6 and 7, at x = 240 and x = 280.
    QImage image = NewPicture(10 * ItemWidth, ItemHeight);
    using TDrawItem = void (*)(TPixelPainter &, int);
    const TDrawItem items[] = {WaterDrop, HornedMask, Turtle, Potion, RollerSkate};
    {
        TPixelPainter p(&image);
        for (int i = 0; i < 5; ++i)
            for (int frame = 0; frame < 2; ++frame)
                items[i](p, (2 * i + frame) * ItemWidth);
    }
    // Each cell is outlined against its own rectangle, so a figure near a cell border gets no
    // outline from its neighbour's pixels.
    for (int cell = 0; cell < 10; ++cell) {
        // Odd cells, the second drawing of each item, get the yellow glow. Cell 7 gives 7 % 2 = 1,
        // so it is yellow, and cell 6 gets ItemInk.
        const QColor outline = cell % 2 ? QColor(255, 231, 49) : ItemInk;
        OutlineFigures(image, QRect(cell * ItemWidth, 0, ItemWidth, ItemHeight), outline);
    }
    return image;
}
