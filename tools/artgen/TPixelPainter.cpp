/*
 * Pixel-art helpers over QPainter with antialiasing off. rect, dot, bevel, line, polygon and text
 * go through QPainter, while ellipse fills its rows itself by testing pixel centres. The free
 * functions work on a QImage directly after painting: NewPicture makes a key-filled canvas,
 * OutlineFigures and FillFigures treat every non-key pixel inside an area as figure, and
 * CaptionFont gives a non-antialiased face for captions.
 */
#include "TPixelPainter.h"

#include <cmath>
#include <vector>

TPixelPainter::TPixelPainter(QImage *image) : QPainter(image), FImage(image)
{
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::TextAntialiasing, false);
    setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void TPixelPainter::rect(int x, int y, int w, int h, const QColor &color)
{
    fillRect(x, y, w, h, color);
}

void TPixelPainter::dot(int x, int y, const QColor &color)
{
    fillRect(x, y, 1, 1, color);
}

void TPixelPainter::bevel(const QRect &box, const QColor &light, const QColor &dark)
{
    fillRect(box.x(), box.y(), box.width(), 1, light);
    fillRect(box.x(), box.y(), 1, box.height(), light);
    fillRect(box.x(), box.bottom(), box.width(), 1, dark);
    fillRect(box.right(), box.y(), 1, box.height(), dark);
}

void TPixelPainter::line(int x1, int y1, int x2, int y2, const QColor &color, int width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    setPen(pen);
    drawLine(x1, y1, x2, y2);
    // The pen is cleared again, so later fills through this painter get no outline from it.
    setPen(Qt::NoPen);
}

void TPixelPainter::ellipse(double cx, double cy, double rx, double ry, const QColor &color)
{
    // For cx = 20, cy = 30, rx = 11, ry = 10, rows 20 to 40 are tried. On row 30, half is about
    // 10.99, left = ceil(8.51) = 9 and right = floor(30.49) = 30, so 22 pixels are filled.
    const int top = int(std::floor(cy - ry));
    const int bottom = int(std::ceil(cy + ry));
    for (int y = top; y <= bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        // The rows range over whole pixels around the ellipse, so the first and last may have
        // their centres outside it and are skipped.
        if (dy * dy > 1.0)
            continue;
        const double half = rx * std::sqrt(1.0 - dy * dy);
        // A pixel x is inside when its centre x + 0.5 lies within cx ± half, hence the 0.5 shifts.
        const int left = int(std::ceil(cx - half - 0.5));
        const int right = int(std::floor(cx + half - 0.5));
        // A very narrow row can contain no pixel centre and stays empty.
        if (right >= left)
            fillRect(left, y, right - left + 1, 1, color);
    }
}

void TPixelPainter::polygon(const QPolygon &points, const QColor &color)
{
    setPen(Qt::NoPen);
    setBrush(color);
    drawPolygon(points);
    setBrush(Qt::NoBrush);
}

void TPixelPainter::text(const QRect &box, const QString &caption, QFont font, const QColor &color,
                         const QColor &outline)
{
    font.setStyleStrategy(QFont::NoAntialias);
    setFont(font);
    if (outline.isValid()) {
        setPen(outline);
        // The outline colour is stamped at all nine offsets, the centre included, and then the
        // main colour is drawn over the centre copy.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                drawText(box.translated(dx, dy), Qt::AlignCenter, caption);
    }
    setPen(color);
    drawText(box, Qt::AlignCenter, caption);
    setPen(Qt::NoPen);
}

QImage NewPicture(int width, int height, const QColor &background)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

namespace
{

// Pixels outside the area count as background, so figures beyond the area never produce an outline
// inside it.
bool IsFigure(const QImage &image, const QRect &area, int x, int y)
{
    return area.contains(x, y) && image.pixelColor(x, y) != KeyColor;
}

} // namespace

void OutlineFigures(QImage &image, const QRect &area, const QColor &outline)
{
    // Edge pixels are collected first and painted after the scan. Painting during the scan would
    // make fresh outline pixels count as figure and thicken the outline further.
    std::vector<QPoint> edge;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsFigure(image, area, x, y))
                continue;
            if (IsFigure(image, area, x - 1, y) || IsFigure(image, area, x + 1, y) || IsFigure(image, area, x, y - 1) ||
                IsFigure(image, area, x, y + 1))
                edge.emplace_back(x, y);
        }
    }
    for (const QPoint &p : edge)
        image.setPixelColor(p, outline);
}

void FillFigures(QImage &image, const QRect &area, const QColor &color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsFigure(image, area, x, y))
                image.setPixelColor(x, y, color);
}

// Antialiasing is switched off here as well as in text(), so the font stays sharp wherever it is
// used.
QFont CaptionFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}
