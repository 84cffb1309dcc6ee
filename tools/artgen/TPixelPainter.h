#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>

/// A painter for pixel art: antialiasing off and unhinted bitmap-style text, so a keyed
/// picture never gets a pixel blended with its key colour. Ellipses are filled by testing
/// each pixel's centre, which gives symmetric, stair-stepped edges.
class TPixelPainter : public QPainter
{
public:
    explicit TPixelPainter(QImage *image);

    void rect(int x, int y, int w, int h, const QColor &color);
    void dot(int x, int y, const QColor &color);
    /// One-pixel edges of `box`: `light` along the top and left, `dark` along the bottom
    /// and right, as a raised face lit from the top left.
    void bevel(const QRect &box, const QColor &light, const QColor &dark);
    void line(int x1, int y1, int x2, int y2, const QColor &color, int width = 1);
    void ellipse(double cx, double cy, double rx, double ry, const QColor &color);
    void polygon(const QPolygon &points, const QColor &color);
    /// Text centred in `box`; `outline` (when valid) is stamped around it one pixel wide.
    void text(const QRect &box, const QString &text, QFont font, const QColor &color, const QColor &outline = QColor());

private:
    QImage *FImage;
};

/// Pure fuchsia: the key colour of every keyed sheet.
inline const QColor KeyColor(255, 0, 255);

/// A new true-colour picture filled with `background`.
QImage NewPicture(int width, int height, const QColor &background = KeyColor);

/// Gives every figure inside `area` a one-pixel outline: each key pixel of the area that
/// touches a figure pixel (left, right, above, below) takes `outline`.
void OutlineFigures(QImage &image, const QRect &area, const QColor &outline);

/// Replaces every non-key pixel inside `area` with `color` (silhouettes).
void FillFigures(QImage &image, const QRect &area, const QColor &color);

/// A Chinese face for painted captions; `pixelSize` in pixels.
QFont CaptionFont(int pixelSize, bool bold = true);
