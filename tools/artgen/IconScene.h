#pragma once

#include <QRectF>

class TIconPainter;

// The pieces both desktop icons are made of, in the 64 x 64 design grid.

/// Four studded grass tiles filling `area`, with rounded outer corners.
void PaintLawn(TIconPainter &p, const QRectF &area);

/// The red-roofed cottage standing on the lower half of the lawn at (2, 2, 60 x 60).
void PaintCottage(TIconPainter &p);
