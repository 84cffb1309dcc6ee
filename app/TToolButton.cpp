#include "TToolButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

TToolButton::TToolButton(const QImage &glyph, QRgb key, QWidget *parent)
    : QToolButton(parent), FGlyph(glyph), FFace(FaceOf(glyph, key))
{
    setCheckable(true);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
}

const QImage &TToolButton::Glyph() const
{
    return FGlyph;
}

QPixmap TToolButton::FaceOf(const QImage &glyph, QRgb key)
{
    QImage face = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = qRgb(qRed(key), qGreen(key), qBlue(key));
    for (int y = 0; y < face.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == keyRgb)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(face);
}

// The style's tool-button look keeps a margin that would crop a glyph one pixel smaller than
// the button, so only the panel comes from the style and the glyph is laid on it directly,
// shifted by a pixel while pressed as a speed button does.
void TToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    const bool down = isDown() || isChecked();
    const QPoint origin((width() - FFace.width()) / 2 + (down ? 1 : 0),
                        (height() - FFace.height()) / 2 + (down ? 1 : 0));
    painter.drawPixmap(origin, FFace);
}
