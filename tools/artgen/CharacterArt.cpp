// The players' walk cycles, the hooded head, and the water sphere that traps a character.
#include "ArtCatalog.h"
#include "Figure.h"
#include "TPixelPainter.h"

#include <cmath>

namespace
{

const QColor SphereRim(33, 90, 206);
const QColor SphereWater(156, 206, 255);
const QColor SphereShine(239, 247, 255);

QImage WalkSheet(TLook look, int cellHeight)
{
    QImage image = NewPicture(4 * FigureWidth, 4 * cellHeight);
    const TFacing facings[] = {TFacing::Down, TFacing::Left, TFacing::Right, TFacing::Up};
    for (int row = 0; row < 4; ++row)
        for (int frame = 0; frame < 4; ++frame) {
            const QImage figure = FigureImage(look, {facings[row], frame});
            Stamp(image, figure, {frame * FigureWidth, row * cellHeight + cellHeight - FigureHeight});
        }
    return image;
}

QColor Mix(const QColor &a, const QColor &b, double t)
{
    return QColor(int(a.red() * (1 - t) + b.red() * t), int(a.green() * (1 - t) + b.green() * t),
                  int(a.blue() * (1 - t) + b.blue() * t));
}

// The sphere holds no figure: the game draws it over whichever player is trapped, so each
// player looks like itself. Inside the rim every other pixel is water and the rest key, so
// the figure under it shows through as if seen through water. Computed per pixel, so no
// edge blends with the key.
void WaterSphere(QImage &image, QRect cell, double rx, double ry, double shine)
{
    const double cx = cell.x() + cell.width() / 2.0;
    const double cy = cell.y() + cell.height() / 2.0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0)
                continue;
            QColor now = (x + y) % 2 ? SphereWater : KeyColor;
            if (d > 0.8)
                now = SphereRim;
            else if (d > 0.62)
                now = Mix(SphereWater, SphereRim, 0.45);
            image.setPixelColor(x, y, now);
        }
    TPixelPainter p(&image);
    p.ellipse(cx - rx * 0.45, cy - ry * 0.5 + shine, rx * 0.16, ry * 0.1, SphereShine);
    p.ellipse(cx - rx * 0.62, cy - ry * 0.22 + shine, rx * 0.05, ry * 0.12, SphereShine);
}

void Droplet(TPixelPainter &p, double x, double y, double r)
{
    p.ellipse(x, y, r, r, SphereRim);
    p.ellipse(x - r * 0.2, y - r * 0.2, r * 0.6, r * 0.6, SphereWater);
}

// Droplets flying apart on a ring; big and small alternate. The ring stays inside the cell.
void BurstRing(QImage &image, QRect cell, double radius, double phase)
{
    TPixelPainter p(&image);
    const double cx = cell.x() + cell.width() / 2.0;
    const double cy = cell.y() + cell.height() / 2.0;
    for (int i = 0; i < 12; ++i) {
        const double a = (i + phase) * 3.14159265 / 6;
        const double r = i % 2 ? 2.5 : 4;
        Droplet(p, cx + std::cos(a) * (radius - r), cy + std::sin(a) * (radius - r), r);
    }
}

// The sphere's rim breaking into curved shards, with gaps where the water bursts out.
void BrokenRim(QImage &image, QRect cell, double radius)
{
    TPixelPainter p(&image);
    const double cx = cell.x() + cell.width() / 2.0;
    const double cy = cell.y() + cell.height() / 2.0;
    for (int shard = 0; shard < 6; ++shard)
        for (int step = 0; step < 5; ++step) {
            const double a = (shard * 60 + step * 7 + 10) * 3.14159265 / 180;
            p.ellipse(cx + std::cos(a) * radius, cy + std::sin(a) * radius, 2, 2, SphereRim);
        }
}

// The burst sphere's water spread on the ground around the feet of the figure standing in it.
void Puddle(QImage &image, QRect cell, double rx, double ry)
{
    TPixelPainter p(&image);
    const double cx = cell.x() + cell.width() / 2.0;
    const double cy = cell.bottom() + 1 - ry - 1;
    p.ellipse(cx, cy, rx, ry, SphereRim);
    p.ellipse(cx, cy - 0.5, rx - 2, ry - 1.5, SphereWater);
    p.ellipse(cx - rx * 0.4, cy - ry * 0.3, rx * 0.2, ry * 0.25, SphereShine);
}

} // namespace

QImage DrawPlayer1()
{
    return WalkSheet(TLook::Cap, 56);
}

QImage DrawPlayer2()
{
    return WalkSheet(TLook::BearHood, 57);
}

QImage DrawEye()
{
    constexpr int w = 48;
    constexpr int h = 57;
    QImage image = NewPicture(3 * w, h);
    {
        TPixelPainter p(&image);
        HoodedHead(p, 24, 33, 15, TFacing::Down, TEyes::Open);
        HoodedHead(p, w + 24, 33, 15, TFacing::Down, TEyes::HalfClosed);
        HoodedHead(p, 2 * w + 24, 33, 15, TFacing::Down, TEyes::Open);
    }
    for (int i = 0; i < 3; ++i)
        OutlineFigures(image, QRect(i * w, 0, w, h), QColor(41, 24, 16));
    FillFigures(image, QRect(2 * w, 0, w, h), Qt::white);
    return image;
}

QImage DrawDead()
{
    constexpr int cell = 62;
    QImage image = NewPicture(2 * cell, cell);
    for (int i = 0; i < 2; ++i)
        WaterSphere(image, QRect(i * cell, 0, cell, cell), 30 - i, 30 - (1 - i), i);
    return image;
}

QImage DrawDeath()
{
    constexpr int cell = 70;
    QImage image = NewPicture(5 * cell, cell);
    BrokenRim(image, QRect(0, 0, cell, cell), 27);
    BurstRing(image, QRect(0, 0, cell, cell), 35, 0.5);
    BurstRing(image, QRect(cell, 0, cell, cell), 35, 0);
    BrokenRim(image, QRect(cell, 0, cell, cell), 22);
    const double spreads[] = {14, 19, 24};
    for (int i = 0; i < 3; ++i)
        Puddle(image, QRect((2 + i) * cell, 0, cell, cell), spreads[i], 3 + i);
    return image;
}
