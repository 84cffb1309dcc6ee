// The ground tiles and the boxes: full squares without a key, so they may tile seamlessly.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

namespace
{

constexpr int TileSize = 40;
const QColor RoadGrey(156, 154, 156);
const QColor RoadMark(231, 223, 231);

struct TStudColors
{
    QColor Base, Light, Dark, Shadow;
};

// A round stud seen from above: shadow to the lower right, a lit rim to the upper left.
void Stud(TPixelPainter &p, double cx, double cy, double r, const TStudColors &c)
{
    p.ellipse(cx + 1, cy + 1, r, r, c.Shadow);
    p.ellipse(cx, cy, r, r, c.Dark);
    p.ellipse(cx - 0.5, cy - 0.5, r - 1, r - 1, c.Light);
    p.ellipse(cx, cy, r - 1.5, r - 1.5, c.Base);
    p.dot(int(cx - r / 2), int(cy - r / 2), Qt::white);
}

// Studs on a square face of `depth` rows, a quarter of the way in from each side.
void FourStuds(TPixelPainter &p, int left, int depth, double r, const TStudColors &c)
{
    // The rows sit at a quarter and three quarters of the depth: 10 and 30 for a full tile, 7.25
    // and 21.75 for a box's 29-row top. The columns are always 10 and 30.
    const double near = depth / 4.0;
    for (const double dy : {near, depth - near})
        for (const double dx : {10.0, 30.0})
            Stud(p, left + dx, dy, r, c);
}

// Grass: a flat field with a light top-left and dark bottom-right edge, a few blades.
void GrassTile(TPixelPainter &p, int left, const QColor &base, const TStudColors &studs)
{
    p.rect(left, 0, TileSize, TileSize, base);
    // Light lights the bevel; Shadow darkens it and also colours the blades.
    p.bevel(QRect(left, 0, TileSize, TileSize), studs.Light, studs.Shadow);
    static constexpr int blades[][2] = {{4, 19}, {19, 4}, {34, 21}, {21, 35}, {16, 22}, {25, 17}};
    for (const auto &b : blades) {
        p.rect(left + b[0], b[1], 1, 2, studs.Shadow);
        // Each blade is a 1 x 2 stroke with a dot above and to the right.
        p.dot(left + b[0] + 1, b[1] - 1, studs.Shadow);
    }
    FourStuds(p, left, TileSize, 5, studs);
}

void Road(TPixelPainter &p, int left)
{
    p.rect(left, 0, TileSize, TileSize, RoadGrey);
}

void RoadWithDash(TPixelPainter &p, int left)
{
    Road(p, left);
    // A dash 5 pixels wide across columns 18..22, running rows 10..29.
    p.rect(left + 18, 10, 5, 20, RoadMark);
}

void Crossing(TPixelPainter &p, int left)
{
    Road(p, left);
    // Bands at the top and bottom, plus two vertical stripes crossing them.
    p.rect(left, 0, TileSize, 8, RoadMark);
    p.rect(left, 33, TileSize, 7, RoadMark);
    p.rect(left + 7, 0, 8, TileSize, RoadMark);
    p.rect(left + 25, 0, 8, TileSize, RoadMark);
}

// The box picture is 44 rows high, taller than a 40-pixel ground tile.
constexpr int BoxTop = 29;    // rows 0..28 are the top face
constexpr int BoxHeight = 44; // rows 29..43 the front face

struct TBoxColors
{
    QColor Top, TopLight, TopDark, Front, FrontDark, Outline;
};

void BoxFaces(TPixelPainter &p, int left, const TBoxColors &c)
{
    // The whole box is filled with Outline, then the faces are inset one pixel, leaving a
    // one-pixel border. The top face runs rows 1..28, with its last row darkened; the front runs
    // rows 29..42, with row 42 darkened.
    p.rect(left, 0, TileSize, BoxHeight, c.Outline);
    p.rect(left + 1, 1, TileSize - 2, BoxTop - 1, c.Top);
    p.rect(left + 1, 1, TileSize - 2, 1, c.TopLight);
    p.rect(left + 1, 1, 1, BoxTop - 2, c.TopLight);
    p.rect(left + 1, BoxTop - 1, TileSize - 2, 1, c.TopDark);
    p.rect(left + 1, BoxTop, TileSize - 2, BoxHeight - BoxTop - 1, c.Front);
    p.rect(left + 1, BoxHeight - 2, TileSize - 2, 1, c.FrontDark);
}

// A frame of planks around a face with an X brace across it, nail heads in the corners.
void BracedFace(TPixelPainter &p, const QRect &face, const QColor &plank, const QColor &seam, const QColor &nail)
{
    // Seam, then plank inset one pixel, makes a frame. The inner seam panel sits 4 pixels in, and
    // the X brace is clipped to it so the plank lines stay off the frame.
    p.rect(face.x(), face.y(), face.width(), face.height(), seam);
    p.rect(face.x() + 1, face.y() + 1, face.width() - 2, face.height() - 2, plank);
    const QRect inner = face.adjusted(4, 4, -4, -4);
    p.rect(inner.x(), inner.y(), inner.width(), inner.height(), seam);
    p.setClipRect(inner);
    p.line(inner.left(), inner.top(), inner.right(), inner.bottom(), plank, 3);
    p.line(inner.left(), inner.bottom(), inner.right(), inner.top(), plank, 3);
    p.setClipping(false);
    // The nails sit 2 pixels in from each corner of the face.
    for (const QPoint corner : {face.topLeft() + QPoint(2, 2), face.topRight() + QPoint(-2, 2),
                                face.bottomLeft() + QPoint(2, -2), face.bottomRight() + QPoint(-2, -2)})
        p.dot(corner.x(), corner.y(), nail);
}

// The front: horizontal planks between two corner posts.
void PlanksFace(TPixelPainter &p, const QRect &face, const QColor &plank, const QColor &seam, const QColor &nail)
{
    p.rect(face.x(), face.y(), face.width(), face.height(), plank);
    // A seam every 5 rows, starting 4 rows down.
    for (int y = face.y() + 4; y < face.bottom(); y += 5)
        p.rect(face.x(), y, face.width(), 1, seam);
    // A 4-pixel post at each side, with a nail near its top and bottom.
    for (const int x : {face.left(), face.right() - 3}) {
        p.rect(x, face.y(), 4, face.height(), seam);
        p.rect(x + 1, face.y(), 2, face.height(), plank.darker(108));
        p.dot(x + 2, face.y() + 2, nail);
        p.dot(x + 2, face.bottom() - 2, nail);
    }
}

void Crate(TPixelPainter &p, int left)
{
    const TBoxColors c{{222, 165, 99}, {247, 206, 140}, {156, 99, 49}, {173, 115, 57}, {115, 66, 33}, {74, 41, 16}};
    BoxFaces(p, left, c);
    // For the crate's top face, TopDark serves as the seams and Outline as the nails.
    BracedFace(p, QRect(left + 1, 1, TileSize - 2, BoxTop - 1), c.Top, c.TopDark, c.Outline);
    PlanksFace(p, QRect(left + 1, BoxTop, TileSize - 2, BoxHeight - BoxTop - 1), c.Front, c.FrontDark, c.Outline);
    // A lit line one pixel inside the top frame, drawn last so BracedFace does not cover it.
    p.rect(left + 2, 2, TileSize - 4, 1, c.TopLight);
}

void StuddedBlock(TPixelPainter &p, int left, const TBoxColors &c)
{
    BoxFaces(p, left, c);
    // The studs use Top as base, TopLight and TopDark for the rims, and Front as their shadow.
    FourStuds(p, left, BoxTop, 5, {c.Top, c.TopLight, c.TopDark, c.Front});
    // A dark line where the top face meets the front, then a lit line and a lighter band below it.
    p.rect(left + 1, BoxTop, TileSize - 2, 1, c.TopDark);
    p.rect(left + 3, BoxTop + 3, TileSize - 6, 1, c.TopLight);
    p.rect(left + 3, BoxTop + 4, TileSize - 6, 6, c.Front.lighter(110));
}

} // namespace

QImage DrawTile()
{
    // Five tiles side by side: dark grass, light grass, plain road, road with a dash, and a
    // crossing.
    QImage image = NewPicture(5 * TileSize, TileSize, RoadGrey);
    TPixelPainter p(&image);
    GrassTile(p, 0, {57, 140, 41}, {{82, 173, 57}, {123, 206, 90}, {33, 99, 24}, {41, 115, 33}});
    GrassTile(p, TileSize, {115, 207, 41}, {{148, 227, 74}, {198, 243, 132}, {74, 156, 24}, {90, 173, 33}});
    Road(p, 2 * TileSize);
    RoadWithDash(p, 3 * TileSize);
    Crossing(p, 4 * TileSize);
    return image;
}

QImage DrawBox()
{
    // Three 40 x 44 boxes: the wooden crate, the orange studded block and the red studded block.
    QImage image = NewPicture(3 * TileSize, BoxHeight, Qt::black);
    TPixelPainter p(&image);
    Crate(p, 0);
    StuddedBlock(p, TileSize, {{247, 148, 24}, {255, 198, 99}, {198, 99, 8}, {206, 107, 8}, {148, 66, 0}, {90, 41, 0}});
    StuddedBlock(p, 2 * TileSize,
                 {{231, 57, 41}, {255, 132, 115}, {165, 24, 16}, {173, 33, 24}, {115, 8, 8}, {74, 8, 8}});
    return image;
}
