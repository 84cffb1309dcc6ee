#pragma once

#include "MapSymmetry.h"
#include "TDXCanvas.h"
#include "TDXImageList.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>

#include <optional>
#include <vector>

/// The colour of the mirror axis and the mode text.
inline constexpr QRgb ModeColor = 0xffffff00;
/// The colour of a problem cell's outline: no sprite has it, so it reads as no part of the map.
inline constexpr QRgb ProblemOutlineColor = 0xff00ff80;

/// What a tick draws over the field, gathered into one value: Draw reads nothing else, so
/// two equal overlays over the same field make the same frame.
struct TFrameOverlay
{
    std::optional<TSymmetry> MirrorAxis; ///< the dashed axis of a mirror mode, both for Point
    QString ModeText;                    ///< the modes that are on, in the field's top-right corner
    std::optional<int> FrameRate;        ///< "FPS: <n>" at (0, 0), red 12 pt, when set
    QFont Font;                          ///< the canvas font the texts are drawn in
    std::vector<QPoint> Outlined;        ///< cells outlined as problems, just inside the selection frame
    QString PreviewSheet;                ///< the tool's sheet; empty when there is no tool
    int PreviewPattern = 0;
    std::vector<QPoint> PreviewAt; ///< top-left pixels of the cells the tool is previewed on
    QPoint SelectedCell;           ///< column and row, framed in red
    QPoint Pointer;                ///< where the pointer sprite's top-left pixel goes

    bool operator==(const TFrameOverlay &) const = default;

    /// In this order, each covering the ones before: the mirror axis, the mode text (yellow
    /// on black, leaving the canvas as it found it), the frame-rate text (which leaves the
    /// canvas font red and 12 pt for good), the problem outlines, the previews raised by their
    /// sheet's lift, the two-pixel selection frame, the pointer sprite. Throws
    /// EPictureCollectionError when a sheet is missing.
    void Draw(QImage &surface, TDXCanvas &canvas, const TDXImageList &images) const;
    /// Every pixel Draw may change (more is allowed, less never): the axis, the mode text's
    /// box, the frame-rate text's band across the top, the outlined cells, the preview
    /// patterns, the selected cell and the pointer sprite.
    QRegion Area(const TDXImageList &images) const;
};
