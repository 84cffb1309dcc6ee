#pragma once

#include <QImage>
#include <QPoint>

class TPixelPainter;

/// What covers the character's head: player one's cap or player two's bear hood.
enum class TLook { Cap, BearHood };
enum class TFacing { Down, Left, Right, Up };
enum class TEyes { Open, HalfClosed, Shut };

struct TPose
{
    TFacing Facing = TFacing::Down;
    int Frame = 0; ///< walking frame 0..3: stand, left step, stand, right step
    TEyes Eyes = TEyes::Open;
};

constexpr int FigureWidth = 48;
constexpr int FigureHeight = 56;

/// The outlined character on a key background, standing on the bottom row of 48 x 56.
QImage FigureImage(TLook look, const TPose &pose);

/// A bear-hooded head centred at (cx, cy) with face radius r (the hood reaches past it).
void HoodedHead(TPixelPainter &p, double cx, double cy, double r, TFacing facing, TEyes eyes);

/// Copies the non-key pixels of `figure` onto `image` with its top-left at `at`.
void Stamp(QImage &image, const QImage &figure, QPoint at);
