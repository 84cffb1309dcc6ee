/*
 * Draws icon shapes given in a 64-unit design grid onto a square image of any size. The
 * constructor scales the painter by image width / 64. rect, roundedRect and polygon map their
 * shapes to device pixels, round them to whole pixels and paint with the transform reset, while
 * ellipse draws antialiased in design units. save() and restore() push and pop a frame, and every
 * method that reads the scale from the transform's m11 follows it.
 */
#include "TIconPainter.h"

#include <QPainterPath>

#include <cmath>

// The width alone sets the scale, so the image is taken as square: 16 pixels give 0.25 pixels a
// unit, 256 give 4.
TIconPainter::TIconPainter(QImage *image) : FPainter(image), FPixelsPerUnit(image->width() / DesignSize)
{
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    FPainter.setPen(Qt::NoPen);
    FPainter.scale(FPixelsPerUnit, FPixelsPerUnit);
}

// At 16 pixels, (10, 2, 44, 60) maps to 2.5..13.5 by 0.5..15.5. Rounding gives left 3, top 1,
// right 14 and bottom 16, which yields an 11 by 15 rectangle.
QRect TIconPainter::snapped(const QRectF &r) const
{
    const QRectF device = FPainter.transform().mapRect(r);
    const int left = int(std::lround(device.left()));
    const int top = int(std::lround(device.top()));
    // Never thinner than one pixel, so a thin line survives at the smallest size.
    const int right = std::max(left + 1, int(std::lround(device.right())));
    const int bottom = std::max(top + 1, int(std::lround(device.bottom())));
    // QRect's bottom-right corner is inclusive, hence one less than the rounded exclusive edges.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void TIconPainter::rect(const QRectF &r, const QColor &color)
{
    const QRect device = snapped(r);
    FPainter.save();
    // The snapped rectangle is already in device pixels, so it is filled with no transform and the
    // frame is restored afterwards.
    FPainter.resetTransform();
    FPainter.fillRect(device, color);
    FPainter.restore();
}

void TIconPainter::roundedRect(const QRectF &r, double radius, const QColor &color)
{
    // m11 is the current horizontal scale. The radius is converted with it because the drawing
    // happens with the transform reset.
    const double scale = FPainter.transform().m11();
    const QRect device = snapped(r);
    FPainter.save();
    FPainter.resetTransform();
    FPainter.setBrush(color);
    FPainter.drawRoundedRect(device, radius * scale, radius * scale);
    FPainter.restore();
}

void TIconPainter::clipRoundedRect(const QRectF &r, double radius)
{
    const double scale = FPainter.transform().m11();
    QPainterPath path;
    path.addRoundedRect(snapped(r), radius * scale, radius * scale);
    // The clip is set in the current coordinates, so the snapped device path is mapped back
    // through the inverse. It lasts until the painter state is restored.
    FPainter.setClipPath(FPainter.transform().inverted().map(path));
}

// Corners on whole pixels: level edges stay crisp, only the slopes are smoothed.
void TIconPainter::polygon(const QPolygonF &points, const QColor &color)
{
    QPolygonF device;
    for (const QPointF &point : points) {
        const QPointF mapped = FPainter.transform().map(point);
        // Each corner is rounded separately, so a polygon's level edges land on pixel boundaries.
        device << QPointF(std::round(mapped.x()), std::round(mapped.y()));
    }
    FPainter.save();
    FPainter.resetTransform();
    FPainter.setBrush(color);
    FPainter.drawPolygon(device);
    FPainter.restore();
}

void TIconPainter::ellipse(const QPointF &centre, double radius, const QColor &color)
{
    // Unlike the straight-edged shapes, the ellipse is not snapped and is drawn antialiased in
    // design units.
    FPainter.setBrush(color);
    FPainter.drawEllipse(centre, radius, radius);
    FPainter.setBrush(Qt::NoBrush);
}

void TIconPainter::save(const QPointF &offset, double scale)
{
    FPainter.save();
    FPainter.translate(offset);
    FPainter.scale(scale, scale);
}

void TIconPainter::restore()
{
    FPainter.restore();
}

double TIconPainter::pixel() const
{
    // Inside a save() frame scaled by s, this grows by 1/s, because m11 includes that scale.
    return 1.0 / FPainter.transform().m11();
}
