#include "TToolButton.h"

#include "KeyedPicture.h"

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
    return QPixmap::fromImage(KeyedOut(glyph, key));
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
