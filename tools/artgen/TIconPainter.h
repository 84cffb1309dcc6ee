#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

/// A painter for the desktop icons, which are drawn once in a 64 x 64 design grid and
/// rendered at every icon size. Straight edges are snapped to whole pixels of the target
/// size, so even the 16-pixel icon keeps crisp walls and tiles; slopes and round shapes are
/// antialiased.
class TIconPainter
{
public:
    static constexpr double DesignSize = 64.0;

    /// Paints on `image`, a square icon of any size, transparent until painted.
    explicit TIconPainter(QImage *image);

    void rect(const QRectF &r, const QColor &color);
    /// A rectangle with rounded corners, `radius` in design units.
    void roundedRect(const QRectF &r, double radius, const QColor &color);
    void polygon(const QPolygonF &points, const QColor &color);
    void ellipse(const QPointF &centre, double radius, const QColor &color);

    /// Leaves out what falls outside `r` with its rounded corners, until the next restore().
    void clipRoundedRect(const QRectF &r, double radius);

    /// Draws what follows in a frame moved by `offset` and enlarged by `scale`, both in
    /// design units, until the matching restore().
    void save(const QPointF &offset, double scale);
    void restore();

    /// The size of one pixel of the target in design units (4 at 16 pixels, 0.25 at 256).
    double pixel() const;

private:
    QRect snapped(const QRectF &r) const;

    QPainter FPainter;
    double FPixelsPerUnit;
};
