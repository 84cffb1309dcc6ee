#include "IconScene.h"

#include "TIconPainter.h"

#include <QColor>

#include <algorithm>

namespace
{

const QColor IconOutline(36, 28, 28);
const QColor Grass(52, 150, 52);
const QColor GrassLight(128, 214, 96);
const QColor GrassDark(22, 92, 26);

// One tile of the editor's studded grass: a raised face lit from the top left. The stud
// sits towards `outward`, where the cottage does not hide it.
void PaintLawnTile(TIconPainter &p, const QRectF &tile, const QPointF &outward)
{
    const double edge = std::max(p.pixel(), 1.5);
    p.rect(tile, Grass);
    p.rect(QRectF(tile.left(), tile.top(), tile.width(), edge), GrassLight);
    p.rect(QRectF(tile.left(), tile.top(), edge, tile.height()), GrassLight);
    p.rect(QRectF(tile.left(), tile.bottom() - edge, tile.width(), edge), GrassDark);
    p.rect(QRectF(tile.right() - edge, tile.top(), edge, tile.height()), GrassDark);
    const double stud = tile.width() / 7;
    const QPointF centre = tile.center() + outward * (tile.width() * 0.22);
    p.ellipse(centre + QPointF(stud / 3, stud / 3), stud, GrassDark);
    p.ellipse(centre, stud, GrassLight);
}

// Framed panes where the size leaves room for a frame, bare glass below that.
void PaintWindow(TIconPainter &p, const QRectF &frame)
{
    const QColor glass(80, 214, 236);
    if (frame.width() < 4 * p.pixel()) {
        p.rect(frame, glass);
        return;
    }
    const double bar = std::max(p.pixel(), 1.0);
    const QRectF pane = frame.adjusted(bar, bar, -bar, -bar);
    p.rect(frame, IconOutline);
    p.rect(pane, glass);
    p.rect(QRectF(pane.topLeft(), pane.size() / 2), QColor(220, 250, 255));
}

void PaintCottageWalls(TIconPainter &p)
{
    // The outline stays at least a pixel wide, so the smallest sizes keep both corners.
    const double line = std::max(p.pixel(), 2.0);
    const QRectF walls(14, 30, 36, 26);
    const QRectF inside = walls.adjusted(line, line, -line, -line);
    p.rect(walls, IconOutline);
    p.rect(inside, QColor(250, 244, 226));
    p.rect(QRectF(inside.topLeft(), QSizeF(inside.width(), 3)), QColor(214, 196, 160)); // eaves' shade
    p.rect(QRectF(27, 38, 10, 16), QColor(120, 36, 20));                                // door
    p.rect(QRectF(29, 40, 6, 14), QColor(176, 82, 42));
    for (const double x : {18.0, 38.0})
        PaintWindow(p, QRectF(x, 37, 8, 8));
}

void PaintCottageRoof(TIconPainter &p)
{
    p.polygon(QPolygonF({{5, 33}, {59, 33}, {45, 9}, {19, 9}}), IconOutline);
    p.polygon(QPolygonF({{9, 31}, {55, 31}, {43, 11}, {21, 11}}), QColor(222, 44, 36));
    p.polygon(QPolygonF({{15, 21}, {49, 21}, {50, 23}, {14, 23}}), QColor(164, 26, 24));
    p.rect(QRectF(9, 29, 46, 2), QColor(164, 26, 24));     // eaves
    p.rect(QRectF(21, 11, 22, 2.5), QColor(252, 214, 64)); // ridge
}

} // namespace

void PaintLawn(TIconPainter &p, const QRectF &area)
{
    constexpr double Radius = 6;
    p.roundedRect(area, Radius, GrassDark);
    const double inset = std::max(p.pixel(), 1.5);
    const QRectF inner = area.adjusted(inset, inset, -inset, -inset);
    const double half = inner.width() / 2;
    p.save(QPointF(0, 0), 1.0);
    p.clipRoundedRect(inner, Radius - inset);
    for (const double dy : {0.0, 1.0})
        for (const double dx : {0.0, 1.0})
            PaintLawnTile(p, QRectF(inner.left() + dx * half, inner.top() + dy * half, half, half),
                          QPointF(2 * dx - 1, 2 * dy - 1));
    p.restore();
}

void PaintCottage(TIconPainter &p)
{
    p.rect(QRectF(15, 56, 37, 2), GrassDark); // shadow on the grass
    PaintCottageWalls(p);
    PaintCottageRoof(p);
}
