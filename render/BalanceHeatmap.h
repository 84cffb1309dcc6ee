#pragma once

#include "RoundResults.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

/// The colour of a count that is `share` (above 0, up to 1) of the largest: pale yellow for
/// few, through orange, to deep red for the most; see-through, so the field shows beneath.
QColor HeatColor(double share);

/// Dims the field (drawn at the painter's origin, 40 pixels a cell), then washes each cell
/// counted above 0 in the colour of its count.
void DrawHeatOverlay(QPainter &painter, const TCellCounts &counts);

/// The field with its heat, and under it a band with `title`, the colour scale from few to
/// many and the count the darkest colour stands for. Text is drawn in the default font, so
/// a QGuiApplication must exist.
QImage BalanceHeatmap(const QImage &field, const TCellCounts &counts, const QString &title);
