// Buildings and plants: each figure stands on the bottom row of its 40 x 56 pattern and
// rises 16 rows above the cell it is drawn on.
#include "ArtCatalog.h"
#include "TPixelPainter.h"

namespace
{

// Each figure gets a 40 x 56 cell; DrawBuilding places five side by side, and helpers take x
// relative to the cell's left edge.
constexpr int BuildingWidth = 40;
constexpr int BuildingHeight = 56;
constexpr int Ground = BuildingHeight - 1; // the row every figure stands on
const QColor BuildingOutline(49, 33, 33);

struct TRoofColors
{
    QColor Base, Light, Dark;
};

// Wall and door run from row 34 down to Ground, so the cottage stands on the bottom row; each
// window is a frame, a pane, a 2 x 2 glint and a one-pixel bar down its middle.
void CottageWall(TPixelPainter &p, int left)
{
    const QColor wall(247, 231, 189);
    const QColor wallShade(214, 189, 140);
    p.rect(left + 4, 34, 32, 22, wall);
    p.rect(left + 4, 34, 32, 3, wallShade);             // shadow under the eaves
    p.rect(left + 15, 42, 10, 14, QColor(140, 82, 41)); // door
    p.rect(left + 16, 43, 8, 13, QColor(181, 115, 57));
    p.dot(left + 22, 49, QColor(255, 214, 74)); // door knob
    for (const int wx : {7, 27}) {
        p.rect(left + wx, 40, 7, 7, QColor(90, 66, 49));
        p.rect(left + wx + 1, 41, 5, 5, QColor(132, 198, 247));
        p.rect(left + wx + 1, 41, 2, 2, QColor(222, 243, 255));
        p.rect(left + wx + 3, 41, 1, 5, QColor(90, 66, 49));
    }
}

// The roof seen from the front and above: a wide slab whose shingle rows narrow upwards.
void CottageRoof(TPixelPainter &p, int left, const TRoofColors &c)
{
    p.polygon(QPolygon({QPoint(left + 1, 36), QPoint(left + 39, 36), QPoint(left + 32, 8), QPoint(left + 8, 8)}),
              c.Base);
    // Shingle lines at rows 12, 17 ... 32 are inset a quarter pixel per row, the slope of the
    // slab's sides (x 8 at row 8 to x 1 at row 36): row 12 gives inset 7 and width 26, row 32
    // inset 2 and width 36.
    for (int y = 12; y < 36; y += 5) {
        const int inset = 8 - (y - 8) / 4;
        p.rect(left + inset, y, BuildingWidth - 2 * inset, 1, c.Dark);
    }
    p.rect(left + 8, 8, 24, 2, c.Light);             // ridge
    p.rect(left + 1, 35, 38, 1, c.Dark);             // eaves
    // Drawn after the slab so it shows over it, rising from row 3 above the ridge at row 8.
    p.rect(left + 27, 3, 5, 8, QColor(156, 99, 74)); // chimney
    p.rect(left + 27, 3, 5, 1, QColor(99, 57, 41));
}

void Cottage(TPixelPainter &p, int left, const TRoofColors &roof)
{
    // The roof comes second so its slab, reaching row 36, covers the top of the wall.
    CottageWall(p, left);
    CottageRoof(p, left, roof);
}

void Conifer(TPixelPainter &p, int left)
{
    const QColor needles(41, 140, 66);
    const QColor needlesLight(99, 189, 90);
    const QColor needlesDark(24, 99, 49);
    p.rect(left + 17, 47, 6, 9, QColor(132, 82, 41));
    p.rect(left + 17, 47, 2, 9, QColor(173, 115, 66));
    struct TTier
    {
        int Top, Bottom, Half;
    };
    // Tiers go from the bottom up, so each higher one overlaps the one below; each is a triangle,
    // a two-row dark band at its base and a light streak down its left side.
    for (const TTier t : {TTier{30, 49, 17}, TTier{17, 37, 14}, TTier{3, 24, 10}}) {
        p.polygon(QPolygon({QPoint(left + 20, t.Top), QPoint(left + 20 + t.Half, t.Bottom),
                            QPoint(left + 20 - t.Half, t.Bottom)}),
                  needles);
        p.rect(left + 20 - t.Half + 2, t.Bottom - 1, 2 * t.Half - 3, 2, needlesDark);
        p.line(left + 19, t.Top + 3, left + 20 - t.Half / 2, t.Bottom - 4, needlesLight);
    }
}

void FlowerBush(TPixelPainter &p, int left)
{
    p.ellipse(left + 20, 41, 18, 15, QColor(33, 115, 41));
    p.ellipse(left + 19, 39, 16, 13, QColor(57, 156, 57));
    p.ellipse(left + 14, 35, 7, 6, QColor(99, 189, 82));
    p.ellipse(left + 26, 33, 5, 4, QColor(99, 189, 82));
    static constexpr int flowers[][2] = {{10, 38}, {20, 31}, {29, 40}, {17, 46}, {27, 50}, {8, 48}};
    for (const auto &f : flowers) {
        const int x = left + f[0];
        const int y = f[1];
        p.rect(x - 1, y, 3, 1, QColor(255, 231, 49));
        p.rect(x, y - 1, 1, 3, QColor(255, 231, 49));
        p.dot(x, y, QColor(231, 123, 16));
    }
}

} // namespace

QImage DrawBuilding()
{
    QImage image = NewPicture(5 * BuildingWidth, BuildingHeight);
    {
        TPixelPainter p(&image);
        Cottage(p, 0, {{214, 49, 33}, {247, 115, 82}, {148, 24, 16}});
        Cottage(p, BuildingWidth, {{239, 189, 33}, {255, 231, 115}, {181, 132, 16}});
        Cottage(p, 2 * BuildingWidth, {{49, 99, 214}, {115, 165, 247}, {24, 57, 148}});
        Conifer(p, 3 * BuildingWidth);
        FlowerBush(p, 4 * BuildingWidth);
    }
    for (int i = 0; i < 5; ++i)
        OutlineFigures(image, QRect(i * BuildingWidth, 0, BuildingWidth, Ground + 1), BuildingOutline);
    return image;
}
