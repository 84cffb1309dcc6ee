#pragma once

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

/// What a tick draws over the field, gathered into one value: Draw reads nothing else, so
/// two equal overlays over the same field make the same frame.
struct TFrameOverlay
{
    std::optional<int> FrameRate; ///< "FPS: <n>" at (0, 0), red 12 pt, when set
    QFont Font;                   ///< the canvas font the text is drawn in (its face)
    QString PreviewSheet;         ///< the tool's sheet; empty when there is no tool
    int PreviewPattern = 0;
    std::vector<QPoint> PreviewAt; ///< top-left pixels of the cells the tool is previewed on
    QPoint SelectedCell;           ///< column and row, framed in red
    QPoint Pointer;                ///< where the pointer sprite's top-left pixel goes

    bool operator==(const TFrameOverlay &) const = default;

    /// In this order, each covering the ones before: the frame-rate text (which leaves the
    /// canvas font red and 12 pt for good), the previews raised by their sheet's lift, the
    /// two-pixel selection frame, the pointer sprite. Throws EPictureCollectionError when a
    /// sheet is missing.
    void Draw(QImage &surface, TDXCanvas &canvas, const TDXImageList &images) const;
    /// Every pixel Draw may change (more is allowed, less never): the text's band across
    /// the top, the preview patterns, the selected cell and the pointer sprite.
    QRegion Area(const TDXImageList &images) const;
};
