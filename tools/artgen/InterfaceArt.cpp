// Pieces of the game's interface: buttons, the pointer hand, the dialog panel, the banners.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

namespace
{

constexpr int ButtonWidth = 108;
constexpr int ButtonHeight = 37;
const QColor ScreenBlue(8, 113, 189);

struct TButtonLook
{
    QColor Face, Light, Dark, Text, TextOutline;
};

void GameButton(TPixelPainter &p, int top, const QString &caption, const TButtonLook &look)
{
    const QColor rim(16, 41, 90);
    // The whole cell is filled with the screen colour first, so the cut corners match the
    // background.
    p.rect(0, top, ButtonWidth, ButtonHeight, ScreenBlue);
    // Two overlapping rectangles, one wider and one taller, give a rim with corners cut in 2-pixel
    // steps. The face and its light and dark edges repeat that shape one pixel further in.
    p.rect(5, top + 2, ButtonWidth - 10, ButtonHeight - 4, rim);
    p.rect(3, top + 4, ButtonWidth - 6, ButtonHeight - 8, rim);
    p.rect(6, top + 3, ButtonWidth - 12, ButtonHeight - 6, look.Face);
    p.rect(4, top + 5, ButtonWidth - 8, ButtonHeight - 10, look.Face);
    p.rect(6, top + 3, ButtonWidth - 12, 2, look.Light);
    p.rect(4, top + 5, 2, ButtonHeight - 12, look.Light);
    p.rect(6, top + ButtonHeight - 5, ButtonWidth - 12, 2, look.Dark);
    p.rect(ButtonWidth - 6, top + 5, 2, ButtonHeight - 10, look.Dark);
    // The caption is centred in the button, raised by one row.
    p.text(QRect(0, top + 1, ButtonWidth, ButtonHeight - 2), caption, CaptionFont(22), look.Text, look.TextOutline);
}

// The pointing glove, drawn upright with the fingertip at the origin, then tilted so the
// finger points to the picture's top-left pixel: index finger, three curled fingers whose
// knuckles make bumps beside it, the thumb tucked in on the other side, a striped cuff.
void Glove(TPixelPainter &p)
{
    const QColor white(247, 247, 255);
    const QColor shade(206, 206, 222);
    const QColor crease(140, 140, 156);
    // The fingertip at the origin lands at (2.5, 1.5). Rotating by -36 degrees swings the hand
    // down and to the right of it, so the finger points up-left: the point (0, 17) maps to about
    // (10, 13.8).
    p.translate(2.5, 1.5);
    p.rotate(-36);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawRoundedRect(QRectF(-3, 0, 6.5, 17), 3, 3);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(3 + i * 4.5, 11.5 + i, 5, 6), 2.5, 2.5);
    p.drawRoundedRect(QRectF(-4, 12, 20, 13), 4, 4);
    p.drawEllipse(QRectF(-8, 13, 6, 9));
    p.setBrush(shade);
    // The cuff is a shaded band below the palm; the line at 26.5 is its stripe.
    p.drawRect(QRectF(-3, 24, 18, 6));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(crease, 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(3 + i * 4.5, 12.5 + i), QPointF(3 + i * 4.5, 15.5 + i));
    p.drawLine(QPointF(-3, 16), QPointF(-1, 20));
    p.drawLine(QPointF(-3, 26.5), QPointF(15, 26.5));
    // The transform and pen are reset so the painter is left untilted and pen-less.
    p.resetTransform();
    p.setPen(Qt::NoPen);
}

struct TLettering
{
    QColor Face, Light, Dark, Rim;
};

// Painted lettering: a lit upper half and a shaded foot on each letter, a white inline and
// a dark rim around the lot.
void Banner(QImage &image, const QRect &area, const QString &caption, const TLettering &look)
{
    {
        TPixelPainter p(&image);
        // The text is raised 2 rows and drawn in Face alone, so the pass below can find the
        // letters by that exact colour.
        p.text(area.adjusted(0, -2, 0, -2), caption, CaptionFont(52), look.Face);
    }
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != look.Face)
                continue;
            // The upper 2/5 of the area turn Light, the rows below 7/10 turn Dark, and the middle
            // keeps Face. For a 69-row area, the cuts fall at rows 27 and 48.
            if (y < area.top() + area.height() * 2 / 5)
                image.setPixelColor(x, y, look.Light);
            else if (y > area.top() + area.height() * 7 / 10)
                image.setPixelColor(x, y, look.Dark);
        }
    // Two white passes give a 2-pixel inline, and the Rim pass adds the dark border around it.
    OutlineFigures(image, area, Qt::white);
    OutlineFigures(image, area, Qt::white);
    OutlineFigures(image, area, look.Rim);
}

} // namespace

QImage DrawButton()
{
    // Four buttons stacked: OK dimmed, OK lit, exit dimmed, exit lit.
    QImage image = NewPicture(ButtonWidth, 4 * ButtonHeight, ScreenBlue);
    TPixelPainter p(&image);
    const TButtonLook dimmed{{82, 115, 165}, {123, 156, 198}, {49, 74, 123}, {198, 214, 231}, {33, 57, 99}};
    const TButtonLook lit{{49, 165, 255}, {156, 222, 255}, {16, 99, 198}, {255, 239, 57}, {16, 49, 123}};
    const QString ok = QStringLiteral("确定");
    const QString exit = QStringLiteral("退出");
    GameButton(p, 0, ok, dimmed);
    GameButton(p, ButtonHeight, ok, lit);
    GameButton(p, 2 * ButtonHeight, exit, dimmed);
    GameButton(p, 3 * ButtonHeight, exit, lit);
    return image;
}

QImage DrawCursor()
{
    QImage image = NewPicture(32, 34);
    {
        TPixelPainter p(&image);
        Glove(p);
    }
    // The outline runs only after the painter's scope has closed.
    OutlineFigures(image, image.rect(), QColor(99, 99, 115));
    return image;
}

QImage DrawDialog()
{
    QImage image = NewPicture(452, 259, QColor(156, 156, 165));
    TPixelPainter p(&image);
    // Raised outer bevel; the inner panel's bevel uses dark at the top left and lighter at the
    // bottom right, so it looks sunk into the border.
    p.bevel(image.rect(), QColor(206, 206, 214), QColor(99, 99, 107));
    p.rect(5, 5, 442, 249, QColor(66, 66, 74));
    p.bevel(QRect(5, 5, 442, 249), QColor(41, 41, 49), QColor(82, 82, 90)); // sunk into the border
    return image;
}

QImage DrawFlag()
{
    constexpr int w = 230;
    constexpr int h = 69;
    // Two 230 x 69 banners side by side: the blue victory banner, then the grey defeat banner.
    QImage image = NewPicture(2 * w, h);
    Banner(image, QRect(0, 0, w, h), QStringLiteral("胜利!!"),
           {{33, 99, 231}, {115, 181, 255}, {16, 57, 165}, {16, 24, 74}});
    Banner(image, QRect(w, 0, w, h), QStringLiteral("失败!!"),
           {{140, 140, 148}, {198, 198, 206}, {99, 99, 107}, {41, 41, 49}});
    return image;
}
