// The chibi character shared by both players and the sphere sprites: a big round head over
// a small body, four facings, a two-step walk.
#include "Figure.h"

#include "TPixelPainter.h"

namespace
{

const QColor Skin(255, 214, 165);
const QColor SkinShade(231, 165, 115);
const QColor FaceInk(33, 24, 24);
const QColor FigureOutline(41, 24, 16);
const QColor Orange(247, 140, 24);
const QColor OrangeLight(255, 189, 82);
const QColor OrangeDark(198, 90, 8);

struct TParts
{
    QColor Shirt, ShirtShade, Shoe;
};

// Only Cap gets the blue shirt; every other look gets the orange one.
TParts PartsOf(TLook look)
{
    if (look == TLook::Cap)
        return {{49, 107, 214}, {33, 66, 156}, {74, 49, 41}};
    return {{247, 140, 24}, {198, 90, 8}, {90, 57, 33}};
}

int StepOf(int frame)
{
    // Frames 1 and 3 are the two steps (-1 and +1); frames 0 and 2 stand (0).
    return frame == 1 ? -1 : frame == 3 ? 1 : 0;
}

void Feet(TPixelPainter &p, const TPose &pose, const QColor &shoe)
{
    const int step = StepOf(pose.Frame);
    const bool side = pose.Facing == TFacing::Left || pose.Facing == TFacing::Right;
    const int spread = side ? 3 : 5;
    // The stepping foot is lifted two rows: frame 1 lifts the left foot, frame 3 the right. Side
    // views pull the feet closer together (3 instead of 5).
    p.ellipse(24 - spread, 52.5 + (step < 0 ? -2 : 0), 4, 3, shoe);
    p.ellipse(24 + spread, 52.5 + (step > 0 ? -2 : 0), 4, 3, shoe);
}

void Body(TPixelPainter &p, const TPose &pose, const TParts &parts, int bob)
{
    // The arms swing 2 pixels, in opposite directions.
    const int swing = StepOf(pose.Frame) * 2;
    p.ellipse(24, 44 + bob, 9, 7.5, parts.Shirt);
    p.rect(17, 47 + bob, 14, 2, parts.ShirtShade);
    if (pose.Facing == TFacing::Left || pose.Facing == TFacing::Right) {
        // Seen from the side, only one hand shows, on the facing side, and it moves with the
        // swing.
        const int hand = pose.Facing == TFacing::Left ? 20 - swing : 28 + swing;
        p.ellipse(hand, 45 + bob, 3.5, 3.5, Skin);
        return;
    }
    p.ellipse(14.5, 43 + bob + swing, 3.5, 4, parts.Shirt);
    p.ellipse(33.5, 43 + bob - swing, 3.5, 4, parts.Shirt);
    p.ellipse(14.5, 47 + bob + swing, 3, 2.5, Skin);
    p.ellipse(33.5, 47 + bob - swing, 3, 2.5, Skin);
}

void Eye(TPixelPainter &p, int x, int y, TEyes eyes)
{
    switch (eyes) {
    case TEyes::Open:
        p.rect(x, y, 3, 5, FaceInk);
        p.dot(x + 1, y + 1, Qt::white);
        break;
    case TEyes::HalfClosed:
        p.rect(x, y + 2, 3, 3, FaceInk);
        p.rect(x - 1, y + 2, 5, 1, FaceInk);
        break;
    case TEyes::Shut:
        p.rect(x - 1, y + 3, 5, 1, FaceInk);
        break;
    }
}

// Eyes and mouth for the facings that show the face.
void Face(TPixelPainter &p, double cx, double cy, double r, TFacing facing, TEyes eyes)
{
    // With r 12, spacing is 4, so the eyes sit 8 pixels apart.
    const int spacing = int(r * 0.38);
    const int y = int(cy - r * 0.1);
    const int x = int(cx) - 1;
    // Left and Right draw a single eye and the mouth pushed toward the facing. With r 12 facing
    // Left, turn is -4, so the eye lands at x-5 and the mouth at x-6.
    const int turn = facing == TFacing::Left ? -spacing : facing == TFacing::Right ? spacing : 0;
    if (facing == TFacing::Down) {
        Eye(p, x - spacing, y, eyes);
        Eye(p, x + spacing, y, eyes);
        p.rect(x - spacing - 2, y + 6, 3, 2, QColor(247, 156, 132));
        p.rect(x + spacing + 2, y + 6, 3, 2, QColor(247, 156, 132));
        p.rect(x, y + 8, 3, 1, FaceInk);
        return;
    }
    Eye(p, x + turn + turn / 3, y, eyes);
    p.rect(x + turn + turn / 2, y + 8, 2, 1, FaceInk);
}

void CapHead(TPixelPainter &p, const TPose &pose, int bob)
{
    const double cy = 24 + bob;
    const bool back = pose.Facing == TFacing::Up;
    // Seen from behind, the head circle is hair-coloured instead of skin.
    p.ellipse(24, cy, 14, 13, back ? QColor(115, 66, 33) : Skin);
    // The clip keeps the white crown above row cy-2, and clipping must be switched off again
    // before the brim and face, or they would be cut too.
    p.setClipRect(QRect(0, 0, FigureWidth, int(cy) - 2));
    p.ellipse(24, cy - 1, 15, 13, QColor(247, 247, 247));
    p.ellipse(21, cy - 5, 7, 5, Qt::white);
    p.setClipping(false);
    p.ellipse(24, cy - 14, 3, 2, Orange); // button on top
    p.rect(9, int(cy) - 4, 30, 3, Orange);
    p.rect(9, int(cy) - 4, 30, 1, OrangeLight);
    // The peak under the brim follows the facing; an Up view has none.
    if (pose.Facing == TFacing::Down)
        p.ellipse(24, cy - 1, 11, 2.5, OrangeDark);
    else if (pose.Facing == TFacing::Left)
        p.ellipse(9, cy - 2, 6, 2, OrangeDark);
    else if (pose.Facing == TFacing::Right)
        p.ellipse(39, cy - 2, 6, 2, OrangeDark);
    if (!back)
        Face(p, 24, cy + 2, 12, pose.Facing, pose.Eyes);
}

void DrawFigure(TPixelPainter &p, TLook look, const TPose &pose)
{
    const TParts parts = PartsOf(look);
    // In both stepping frames, the body and head rise one row.
    const int bob = StepOf(pose.Frame) == 0 ? 0 : -1;
    // Feet, body, then head, so each later part overlaps the earlier ones.
    Feet(p, pose, parts.Shoe);
    Body(p, pose, parts, bob);
    if (look == TLook::Cap)
        CapHead(p, pose, bob);
    else
        HoodedHead(p, 24, 26 + bob, 11, pose.Facing, pose.Eyes);
}

} // namespace

void HoodedHead(TPixelPainter &p, double cx, double cy, double r, TFacing facing, TEyes eyes)
{
    const double ear = r * 0.45;
    // The ears are drawn first, so the hood covers their bases.
    for (const double side : {-1.0, 1.0}) {
        p.ellipse(cx + side * r * 0.95, cy - r * 1.05, ear, ear, Orange);
        p.ellipse(cx + side * r * 0.95, cy - r * 1.0, ear * 0.55, ear * 0.55, OrangeLight);
    }
    p.ellipse(cx, cy, r * 1.32, r * 1.22, Orange);
    p.ellipse(cx - r * 0.4, cy - r * 0.6, r * 0.5, r * 0.3, OrangeLight);
    p.ellipse(cx, cy + r * 1.0, r * 1.0, r * 0.22, OrangeDark);
    // Seen from behind, the figure shows only the hood.
    if (facing == TFacing::Up)
        return;
    // The face opening shifts 0.35 r toward the facing.
    const double shift = facing == TFacing::Left ? -r * 0.35 : facing == TFacing::Right ? r * 0.35 : 0;
    p.ellipse(cx + shift, cy + r * 0.2, r * 0.85, r * 0.75, Skin);
    p.ellipse(cx + shift, cy + r * 0.82, r * 0.5, r * 0.12, SkinShade);
    Face(p, cx + shift, cy + r * 0.25, r * 0.9, facing, eyes);
}

QImage FigureImage(TLook look, const TPose &pose)
{
    QImage image = NewPicture(FigureWidth, FigureHeight);
    {
        // The painter's scope closes before the outline pass works on the image's pixels.
        TPixelPainter p(&image);
        DrawFigure(p, look, pose);
    }
    OutlineFigures(image, image.rect(), FigureOutline);
    return image;
}

// Pixels of the key colour are skipped, and so is any point outside `image`, so a figure may hang
// over an edge. Colours are copied as they are, without blending.
void Stamp(QImage &image, const QImage &figure, QPoint at)
{
    for (int y = 0; y < figure.height(); ++y)
        for (int x = 0; x < figure.width(); ++x)
            if (figure.pixelColor(x, y) != KeyColor && image.rect().contains(at + QPoint(x, y)))
                image.setPixelColor(at + QPoint(x, y), figure.pixelColor(x, y));
}
