/*
 * Shows the round panel as a widget over the backdrop's panel area. TRoundPanelDrawing renders the
 * image, and paintEvent copies it.
 */
#include "TRoundPanel.h"

#include <QPainter>

TRoundPanel::TRoundPanel(const QImage &backdrop, const TDXImageList &images, QWidget *parent)
    : QWidget(parent), FDrawing(backdrop.copy(Area), images, TRoundPanelDrawing::TText::Smooth)
{
    setObjectName(QStringLiteral("RoundPanel"));
    setGeometry(Area);
}

void TRoundPanel::Show(int steps, const std::array<TPlayerState, 2> &players)
{
    // Update is requested only when the drawing reports a change, which avoids a repaint on every
    // frame.
    if (FDrawing.Show(steps, players))
        update();
}

void TRoundPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, FDrawing.Image());
}
