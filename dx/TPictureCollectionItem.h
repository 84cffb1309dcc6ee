#pragma once

#include "SheetTable.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

/// One named sprite sheet: a picture cut into equal patterns numbered row by row from 0.
class TPictureCollectionItem
{
public:
    TPictureCollectionItem(const TSheetInfo &info, QImage picture);

    QString Name;
    QImage Picture;
    std::int32_t PatternWidth = 0;
    std::int32_t PatternHeight = 0; ///< as stored: 0 is not replaced by the picture height
    bool Transparent = false;
    TColor TransparentColor = 0;
    bool SystemMemory = false;

    /// 1 when the pattern is the whole picture; else columns * rows, remainders dropped.
    /// An empty picture has no pattern.
    int PatternCount() const;
    /// The picture rectangle of pattern `index`; invalid when out of range.
    QRect PatternRect(int index) const;

    /// Converts the picture once into `format` for drawing (and again after a restore).
    /// `format` must be a 32-bit pixel format (the surface uses QImage::Format_RGB32);
    /// any other throws std::invalid_argument.
    void Prepare(QImage::Format format);
    void Unprepare();
    bool Prepared() const;

    /// Draws pattern `index` with its top-left at (x, y) onto `destination` (whose format is
    /// the prepared one): clipped on all four edges, key pixels skipped when Transparent, no
    /// scaling or blending. Nothing before Prepare, for an index out of range, or onto a
    /// destination of another format.
    void Draw(QImage &destination, int x, int y, int index) const;
    /// The same, touching only the pixels of `destination` inside `clip`.
    void Draw(QImage &destination, int x, int y, int index, const QRect &clip) const;

private:
    int EffectiveWidth() const;
    int EffectiveHeight() const;
    int Columns() const;

    QImage FDrawingCopy;
    std::uint32_t FKeyPixel = 0; ///< the key colour in the prepared format
    std::vector<QRect> FPatternRects;
};
