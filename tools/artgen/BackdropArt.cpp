// The mock-up of the game screen around the editing field, and the program's icon.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

#include <QLinearGradient>

namespace
{

// Its frame reaches 7 pixels beyond it, to x 12..625 and y 33..566, clear of the side panels at x
// 636 and the bottom bar at y 570.
const QRect Field(19, 40, 600, 520); // covered by the drawing surface
const QColor Navy(8, 24, 74);
const QColor Panel(33, 82, 173);
const QColor PanelLight(99, 156, 239);
const QColor PanelDark(16, 49, 123);

// A vertical gradient, then translucent white diagonals 24 px apart; starting at x = -600 lets
// lines rising to the right still reach the left edge. The pen ends cleared, as each helper here
// leaves it.
void Sky(QPainter &p)
{
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, QColor(49, 115, 214));
    g.setColorAt(1, QColor(16, 57, 148));
    p.fillRect(0, 0, 800, 600, g);
    p.setPen(QPen(QColor(255, 255, 255, 18), 6));
    for (int x = -600; x < 800; x += 24)
        p.drawLine(x, 600, x + 600, 0);
    p.setPen(Qt::NoPen);
}

// Four nested fills leave a 1 px dark border, a light line along the top and left, a dark line
// along the bottom and right, and the face inside; in a 10 px box the face covers 2..7 and the
// lines lie at 1 and 8.
void BevelBox(QPainter &p, const QRect &r, const QColor &face)
{
    p.fillRect(r, PanelDark);
    p.fillRect(r.adjusted(1, 1, -1, -1), PanelLight);
    p.fillRect(r.adjusted(2, 2, -1, -1), PanelDark);
    p.fillRect(r.adjusted(2, 2, -2, -2), face);
}

// A navy copy one pixel down and right is drawn first as a shadow, then the text in its own colour
// over it.
void Caption(QPainter &p, const QRect &r, const QString &text, int size, const QColor &color)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(size);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Navy);
    p.drawText(r.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
    p.setPen(Qt::NoPen);
}

// Rings outward from the white field: 4 px navy, 2 px dark, 1 px light.
void FieldFrame(QPainter &p)
{
    p.fillRect(Field.adjusted(-7, -7, 7, 7), PanelLight);
    p.fillRect(Field.adjusted(-6, -6, 6, 6), PanelDark);
    p.fillRect(Field.adjusted(-4, -4, 4, 4), Navy);
    p.fillRect(Field, Qt::white);
}

void AreaTab(QPainter &p)
{
    const QRect tab(19, 6, 110, 28);
    BevelBox(p, tab, Panel);
    p.setBrush(QColor(255, 206, 49));
    p.setPen(QPen(Navy, 1));
    p.drawEllipse(QRect(27, 11, 17, 17));
    p.setBrush(QColor(214, 49, 33));
    p.drawPolygon(QPolygon({QPoint(30, 21), QPoint(35, 15), QPoint(41, 21)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::NoBrush);
    Caption(p, QRect(48, 6, 76, 28), QStringLiteral("小区1"), 17, Qt::white);
}

void TimePanel(QPainter &p)
{
    BevelBox(p, QRect(636, 40, 148, 330), Panel);
    BevelBox(p, QRect(646, 48, 128, 30), PanelDark);
    Caption(p, QRect(646, 48, 128, 30), QStringLiteral("时间"), 20, QColor(255, 231, 82));
    // Eight slots 35 px apart and 29 high: the last spans y 331..359, inside the panel's bottom at
    // 369.
    for (int i = 0; i < 8; ++i) {
        const QRect slot(646, 86 + i * 35, 128, 29);
        BevelBox(p, slot, QColor(24, 66, 148));
        p.fillRect(QRect(slot.x() + 6, slot.y() + 7, 15, 15), Navy);
        p.fillRect(QRect(slot.x() + 7, slot.y() + 8, 13, 13), QColor(66, 123, 206));
    }
}

void ItemBox(QPainter &p)
{
    BevelBox(p, QRect(636, 384, 148, 176), Panel);
    Caption(p, QRect(646, 390, 128, 28), QStringLiteral("ITEM"), 20, QColor(255, 231, 82));
    BevelBox(p, QRect(672, 426, 76, 76), Navy);
    p.fillRect(QRect(682, 436, 56, 56), QColor(156, 156, 165));
    p.fillRect(QRect(682, 436, 56, 2), QColor(206, 206, 214));
}

void BottomBar(QPainter &p)
{
    BevelBox(p, QRect(12, 570, 772, 26), Panel);
    Caption(p, QRect(24, 570, 60, 26), QStringLiteral("金钱"), 17, QColor(255, 231, 82));
    BevelBox(p, QRect(88, 573, 130, 20), Navy);
    QFont digits(QStringLiteral("DejaVu Sans Mono"));
    digits.setPixelSize(17);
    digits.setBold(true);
    p.setFont(digits);
    p.setPen(QColor(123, 255, 99));
    p.drawText(QRect(92, 573, 118, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    p.setPen(Qt::NoPen);
    BevelBox(p, QRect(690, 572, 86, 22), QColor(247, 156, 24));
    Caption(p, QRect(690, 572, 86, 22), QStringLiteral("商店"), 16, Qt::white);
}

} // namespace

// Each step paints over the ones before, so the sky must come first.
QImage DrawBackdrop()
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    Sky(p);
    FieldFrame(p);
    AreaTab(p);
    TimePanel(p);
    ItemBox(p);
    BottomBar(p);
    return image;
}
