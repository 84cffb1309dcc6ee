// The icon of a map file at any size: a sheet of paper carrying the application icon's
// lawn and cottage, so a file manager's map files look like the editor's own documents.
#include "IconScene.h"
#include "TIconPainter.h"

#include <QImage>

namespace
{

const QColor PageEdge(112, 112, 124);

void PaintPage(TIconPainter &p)
{
    constexpr double Fold = 14;
    const QRectF sheet(10, 2, 44, 60);
    p.polygon(QPolygonF({sheet.topLeft(),
                         {sheet.right() - Fold, sheet.top()},
                         {sheet.right(), sheet.top() + Fold},
                         sheet.bottomRight(),
                         sheet.bottomLeft()}),
              PageEdge);
    const QRectF inner = sheet.adjusted(1.5, 1.5, -1.5, -1.5);
    p.polygon(QPolygonF({inner.topLeft(),
                         {inner.right() - Fold + 0.6, inner.top()},
                         {inner.right(), inner.top() + Fold - 0.6},
                         inner.bottomRight(),
                         inner.bottomLeft()}),
              QColor(252, 252, 250));
    p.polygon(QPolygonF({{sheet.right() - Fold, sheet.top()},
                         {sheet.right() - Fold, sheet.top() + Fold},
                         {sheet.right(), sheet.top() + Fold}}),
              PageEdge);
    p.polygon(QPolygonF({{sheet.right() - Fold + 1.5, sheet.top() + 3.5},
                         {sheet.right() - Fold + 1.5, sheet.top() + Fold - 1.5},
                         {sheet.right() - 3.5, sheet.top() + Fold - 1.5}}),
              QColor(222, 222, 228));
}

} // namespace

QImage DrawMapFileIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    TIconPainter p(&image);
    PaintPage(p);
    // The application icon's lawn (2, 2, 60 x 60) shrunk onto the page.
    const QRectF lawn(15, 22, 34, 34);
    const double scale = lawn.width() / 60;
    p.save(lawn.topLeft() - QPointF(2, 2) * scale, scale);
    PaintLawn(p, QRectF(2, 2, 60, 60));
    PaintCottage(p);
    p.restore();
    return image;
}
