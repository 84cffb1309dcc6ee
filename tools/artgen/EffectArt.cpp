// Water blast pieces, the water balloon and its shadow, the butterfly wings.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

#include <algorithm>
#include <cmath>

namespace
{

// Each blast piece fills one 40 x 40 cell; DrawBoob lays out a 4 x 2 grid of them.
constexpr int BlastCell = 40;

// Layers of a water beam from the rim inwards: each inset by `Inset` pixels.
struct TLayer
{
    int Inset;
    QColor Color;
};
// Drawn in this order, rim first, so each narrower and lighter layer covers the previous one. The
// thicknesses are 30, 26, 20 and 12 pixels.
const TLayer BeamLayers[] = {
    {5, QColor(24, 74, 189)}, {7, QColor(57, 140, 239)}, {10, QColor(140, 206, 255)}, {14, QColor(231, 247, 255)}};

enum class TEnd { None, Up, Down, Left, Right };

// A beam through the cell, vertical or horizontal; an end piece stops with a round cap.
void Beam(TPixelPainter &p, int left, int top, bool vertical, TEnd end)
{
    for (const TLayer &layer : BeamLayers) {
        const int thick = BlastCell - 2 * layer.Inset;
        const double r = thick / 2.0;
        QRect band = vertical ? QRect(left + layer.Inset, top, thick, BlastCell)
                              : QRect(left, top + layer.Inset, BlastCell, thick);
        // The band is shortened on the capped side by the inset plus the radius, and a circle of
        // that radius is centred on the cut edge. For the rim layer (inset 5, thickness 30, r 15),
        // an Up cap cuts the band at top+20, and the circle reaches up to top+5, the same margin
        // the band keeps at its sides.
        const int capAt = layer.Inset + int(r);
        switch (end) {
        case TEnd::Up:
            band.setTop(top + capAt);
            break;
        case TEnd::Down:
            // The Down cut ends at row top+19, so the cap centre at bottom()+1 is again top+20,
            // the middle of the cell.
            band.setBottom(top + BlastCell - 1 - capAt);
            break;
        case TEnd::Left:
            band.setLeft(left + capAt);
            break;
        case TEnd::Right:
            band.setRight(left + BlastCell - 1 - capAt);
            break;
        case TEnd::None:
            break;
        }
        p.rect(band.x(), band.y(), band.width(), band.height(), layer.Color);
        if (end == TEnd::None)
            continue;
        const QPointF c(band.center().x() + 0.5, band.center().y() + 0.5);
        // Only the capped axis takes the cut edge; the other coordinate is the middle of the band
        // across its width.
        const double cx = end == TEnd::Left ? band.left() : end == TEnd::Right ? band.right() + 1 : c.x();
        const double cy = end == TEnd::Up ? band.top() : end == TEnd::Down ? band.bottom() + 1 : c.y();
        p.ellipse(cx, cy, r, r, layer.Color);
    }
}

// Both arms of every layer cross the whole cell, so the centre joins beams coming from all four
// sides.
void BlastCentre(TPixelPainter &p, int left, int top)
{
    for (const TLayer &layer : BeamLayers) {
        const int thick = BlastCell - 2 * layer.Inset;
        p.rect(left + layer.Inset, top, thick, BlastCell, layer.Color);
        p.rect(left, top + layer.Inset, BlastCell, thick, layer.Color);
        // The splash disc is 5 pixels wider than the band, capped at 19.5: the rim layer asks for
        // 20 and gets 19.5, while the core layer gets 11.
        const double r = std::min(thick / 2.0 + 5, 19.5); // the splash stays inside its cell
        p.ellipse(left + 20, top + 20, r, r, layer.Color);
    }
}

// Draws one balloon in a 45-pixel cell: a shadow near the bottom row, then the body resting on it
// (cy = 43 - ry), a lighter inset, a highlight and a glint, the knot and a yellow string. Smaller
// radii make a narrower, taller balloon.
void Balloon(TPixelPainter &p, int left, double rx, double ry)
{
    const double cx = left + 22.5;
    const double cy = 44 - ry - 1;
    p.ellipse(cx, 44 - 2, rx * 0.8, 2, QColor(90, 90, 115));
    p.ellipse(cx, cy, rx, ry, QColor(24, 66, 173));
    p.ellipse(cx - 1, cy - 1, rx - 2, ry - 2, QColor(57, 123, 231));
    p.ellipse(cx - rx * 0.3, cy - ry * 0.35, rx * 0.35, ry * 0.28, QColor(140, 198, 255));
    p.ellipse(cx - rx * 0.38, cy - ry * 0.45, rx * 0.12, ry * 0.1, Qt::white);
    p.polygon(QPolygon({QPoint(int(cx) - 3, int(cy - ry) - 3), QPoint(int(cx) + 3, int(cy - ry) - 3),
                        QPoint(int(cx), int(cy - ry) + 1)}),
              QColor(24, 66, 173));
    p.line(int(cx), int(cy - ry) - 3, int(cx) + 3, int(cy - ry) - 7, QColor(231, 198, 82));
}

// Seen from above: two fore wings up and out, two hind wings down and out, a thin body.
// `span` 1 is wide open; smaller values fold the wings towards the body. Every part keeps
// inside its 60 x 50 cell.
void Wings(TPixelPainter &p, int left, int top, double span)
{
    const QColor wing(247, 140, 24);
    const QColor hind(231, 107, 16);
    const QColor edge(99, 41, 8);
    const QColor spot(255, 231, 115);
    const double cx = left + 30;
    for (const double side : {-1.0, 1.0}) {
        // The +1 keeps some width at the narrowest span. At span 1 the fore wing's edge ellipse
        // reaches cx ± 29.5, just inside the 60-pixel cell.
        const double fw = 12.5 * span + 1;
        const double hw = 9 * span + 1;
        const double fx = cx + side * (fw + 1.5);
        const double hx = cx + side * (hw + 1.5);
        p.ellipse(fx, top + 18, fw + 1, 14, edge);
        p.ellipse(fx, top + 18, fw - 0.5, 12.5, wing);
        p.ellipse(hx, top + 35, hw + 1, 10, edge);
        p.ellipse(hx, top + 35, hw - 0.5, 8.5, hind);
        // The spots are left out once the wings are folded too narrow to hold them.
        if (span > 0.4) {
            p.ellipse(cx + side * (fw * 1.35 + 1.5), top + 13, 3 * span, 3, spot);
            p.ellipse(cx + side * (fw * 0.8 + 1.5), top + 23, 2 * span, 2, edge);
            p.ellipse(cx + side * (hw * 1.1 + 1.5), top + 37, 2 * span, 2, spot);
        }
    }
    const QColor body(66, 41, 24);
    // The body is drawn after the wings so it covers their inner edges.
    p.ellipse(cx, top + 27, 2, 15, body);
    p.ellipse(cx, top + 11, 2.5, 2.5, body);
    p.line(int(cx) - 1, top + 9, int(cx) - 5, top + 3, body);
    p.line(int(cx), top + 9, int(cx) + 4, top + 3, body);
}

} // namespace

QImage DrawBoob()
{
    // Row 0 holds the centre and the two through-beams; row 1 holds the four end caps.
    QImage image = NewPicture(4 * BlastCell, 2 * BlastCell);
    TPixelPainter p(&image);
    BlastCentre(p, 0, 0);
    Beam(p, BlastCell, 0, true, TEnd::None);
    Beam(p, 2 * BlastCell, 0, false, TEnd::None);
    Beam(p, 0, BlastCell, true, TEnd::Up);
    Beam(p, BlastCell, BlastCell, true, TEnd::Down);
    Beam(p, 2 * BlastCell, BlastCell, false, TEnd::Left);
    Beam(p, 3 * BlastCell, BlastCell, false, TEnd::Right);
    return image;
}

QImage DrawBoom()
{
    // Three balloons that flatten and widen (15x16, 17x14, 19.5x11.5), then a bare grey shadow in
    // the fourth cell.
    QImage image = NewPicture(4 * 45, 45);
    {
        TPixelPainter p(&image);
        Balloon(p, 0, 15, 16);
        Balloon(p, 45, 17, 14);
        Balloon(p, 90, 19.5, 11.5);
        p.ellipse(135 + 22.5, 36, 16, 6, QColor(99, 99, 115));
        p.ellipse(135 + 22.5, 36, 12, 4, QColor(123, 123, 140));
    }
    return image;
}

QImage DrawWing()
{
    QImage image = NewPicture(4 * 60, 3 * 50);
    TPixelPainter p(&image);
    // The spans close from 1.0 to 0.2 and open again, so the twelve frames loop. They are laid out
    // 4 per row in 60 x 50 cells.
    const double spans[] = {1.0, 0.9, 0.75, 0.58, 0.42, 0.28, 0.2, 0.28, 0.42, 0.58, 0.75, 0.9};
    for (int i = 0; i < 12; ++i)
        Wings(p, (i % 4) * 60, (i / 4) * 50, spans[i]);
    return image;
}
