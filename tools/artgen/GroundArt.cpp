// The ground tiles and the boxes: full squares without a key, so they may tile seamlessly.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

namespace {

constexpr int Cell = 40;
const QColor RoadGrey(156, 154, 156);
const QColor RoadMark(231, 223, 231);

struct TStudColors
{
    QColor Base, Light, Dark, Shadow;
};

// A round stud seen from above: shadow to the lower right, a lit rim to the upper left.
void stud(TPixelPainter &p, double cx, double cy, double r, const TStudColors &c)
{
    p.ellipse(cx + 1, cy + 1, r, r, c.Shadow);
    p.ellipse(cx, cy, r, r, c.Dark);
    p.ellipse(cx - 0.5, cy - 0.5, r - 1, r - 1, c.Light);
    p.ellipse(cx, cy, r - 1.5, r - 1.5, c.Base);
    p.dot(int(cx - r / 2), int(cy - r / 2), Qt::white);
}

void fourStuds(TPixelPainter &p, int left, int top, double r, const TStudColors &c)
{
    for (const int dy : {10, 30})
        for (const int dx : {10, 30})
            stud(p, left + dx, top + dy, r, c);
}

// Grass: a flat field with a light top-left and dark bottom-right edge, a few blades.
void grass(TPixelPainter &p, int left, const QColor &base, const TStudColors &studs)
{
    p.rect(left, 0, Cell, Cell, base);
    p.rect(left, 0, Cell, 1, studs.Light);
    p.rect(left, 0, 1, Cell, studs.Light);
    p.rect(left, Cell - 1, Cell, 1, studs.Shadow);
    p.rect(left + Cell - 1, 0, 1, Cell, studs.Shadow);
    static constexpr int blades[][2] = {{4, 19}, {19, 4}, {34, 21}, {21, 35}, {16, 22}, {25, 17}};
    for (const auto &b : blades) {
        p.rect(left + b[0], b[1], 1, 2, studs.Shadow);
        p.dot(left + b[0] + 1, b[1] - 1, studs.Shadow);
    }
    fourStuds(p, left, 0, 5, studs);
}

void road(TPixelPainter &p, int left)
{
    p.rect(left, 0, Cell, Cell, RoadGrey);
}

void roadWithDash(TPixelPainter &p, int left)
{
    road(p, left);
    p.rect(left + 18, 10, 5, 20, RoadMark);
}

void crossing(TPixelPainter &p, int left)
{
    road(p, left);
    p.rect(left, 0, Cell, 8, RoadMark);
    p.rect(left, 33, Cell, 7, RoadMark);
    p.rect(left + 7, 0, 8, Cell, RoadMark);
    p.rect(left + 25, 0, 8, Cell, RoadMark);
}

constexpr int BoxTop = 29;   // rows 0..28 are the top face
constexpr int BoxHeight = 44; // rows 29..43 the front face

struct TBoxColors
{
    QColor Top, TopLight, TopDark, Front, FrontDark, Outline;
};

void boxFaces(TPixelPainter &p, int left, const TBoxColors &c)
{
    p.rect(left, 0, Cell, BoxHeight, c.Outline);
    p.rect(left + 1, 1, Cell - 2, BoxTop - 1, c.Top);
    p.rect(left + 1, 1, Cell - 2, 1, c.TopLight);
    p.rect(left + 1, 1, 1, BoxTop - 2, c.TopLight);
    p.rect(left + 1, BoxTop - 1, Cell - 2, 1, c.TopDark);
    p.rect(left + 1, BoxTop, Cell - 2, BoxHeight - BoxTop - 1, c.Front);
    p.rect(left + 1, BoxHeight - 2, Cell - 2, 1, c.FrontDark);
}

void crate(TPixelPainter &p, int left)
{
    const TBoxColors c{{214, 156, 90}, {239, 198, 132}, {156, 99, 49},
                       {165, 107, 49}, {115, 66, 33},   {74, 41, 16}};
    boxFaces(p, left, c);
    for (const int y : {8, 15, 22})
        p.rect(left + 2, y, Cell - 4, 1, c.TopDark);
    p.rect(left + 3, 3, Cell - 6, 3, c.TopDark);
    p.rect(left + 3, BoxTop - 6, Cell - 6, 3, c.TopDark);
    p.line(left + 5, BoxTop - 5, left + Cell - 6, 5, c.TopDark, 3);
    p.rect(left + 3, BoxTop + 2, Cell - 6, 2, c.FrontDark);
    p.rect(left + 3, BoxHeight - 5, Cell - 6, 2, c.FrontDark);
    p.line(left + 4, BoxHeight - 4, left + Cell - 5, BoxTop + 3, c.FrontDark, 2);
    for (const int x : {3, Cell - 4})
        for (const int y : {4, BoxTop - 4, BoxTop + 3, BoxHeight - 4})
            p.dot(left + x, y, c.Outline);
}

void studdedBlock(TPixelPainter &p, int left, const TBoxColors &c)
{
    boxFaces(p, left, c);
    fourStuds(p, left, 0, 5, {c.Top, c.TopLight, c.TopDark, c.Front});
    p.rect(left + 4, BoxTop + 4, Cell - 8, 1, c.TopLight);
    p.rect(left + 4, BoxTop + 5, Cell - 8, 5, c.Front.lighter(108));
}

} // namespace

QImage drawTile()
{
    QImage image = newPicture(5 * Cell, Cell, RoadGrey);
    TPixelPainter p(&image);
    grass(p, 0, {57, 140, 41}, {{82, 173, 57}, {123, 206, 90}, {33, 99, 24}, {41, 115, 33}});
    grass(p, Cell, {115, 207, 41}, {{148, 227, 74}, {198, 243, 132}, {74, 156, 24}, {90, 173, 33}});
    road(p, 2 * Cell);
    roadWithDash(p, 3 * Cell);
    crossing(p, 4 * Cell);
    return image;
}

QImage drawBox()
{
    QImage image = newPicture(3 * Cell, BoxHeight, Qt::black);
    TPixelPainter p(&image);
    crate(p, 0);
    studdedBlock(p, Cell, {{247, 148, 24}, {255, 198, 99}, {198, 99, 8}, {206, 107, 8}, {148, 66, 0}, {90, 41, 0}});
    studdedBlock(p, 2 * Cell, {{231, 57, 41}, {255, 132, 115}, {165, 24, 16}, {173, 33, 24}, {115, 8, 8}, {74, 8, 8}});
    return image;
}
