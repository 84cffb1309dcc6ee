#pragma once

#include "TPictureCollectionItem.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <optional>

/// Compares a drawn sprite with its pattern in the sheet's own picture, pixel by pixel.
struct TSpriteComparison
{
    int Opaque = 0;     ///< pattern pixels compared that are not the key colour
    int Mismatches = 0; ///< pixels that differ from what should be there
};

inline bool IsKeyPixel(const TPictureCollectionItem &sheet, QRgb pixel)
{
    const QRgb key = qRgb(sheet.TransparentColor & 0xFF, (sheet.TransparentColor >> 8) & 0xFF,
                          (sheet.TransparentColor >> 16) & 0xFF);
    return sheet.Transparent && (pixel & 0xFFFFFF) == (key & 0xFFFFFF);
}

/// Pattern `index` of `sheet` drawn with its top-left at `at`, looked at within `area` of
/// `image` (image coordinates; anything outside the image is ignored). Key pixels must show
/// `keyShows` when given and are skipped otherwise; pixels for which `skip` says so are
/// not compared.
inline TSpriteComparison CompareSprite(const QImage &image, const TPictureCollectionItem &sheet, int index, QPoint at,
                                       QRect area, std::optional<QRgb> keyShows = std::nullopt,
                                       const std::function<bool(QPoint)> &skip = {})
{
    TSpriteComparison result;
    const QRect pattern = sheet.PatternRect(index);
    const QRect placed = pattern.translated(at - pattern.topLeft());
    const QRect checked = placed.intersected(area).intersected(image.rect());
    for (int y = checked.top(); y <= checked.bottom(); ++y) {
        for (int x = checked.left(); x <= checked.right(); ++x) {
            if (skip && skip(QPoint(x, y)))
                continue;
            const QRgb want = sheet.Picture.pixel(QPoint(x, y) - at + pattern.topLeft());
            const QRgb got = image.pixel(x, y) & 0xFFFFFF;
            if (IsKeyPixel(sheet, want)) {
                if (keyShows && got != (*keyShows & 0xFFFFFF))
                    ++result.Mismatches;
                continue;
            }
            ++result.Opaque;
            if (got != (want & 0xFFFFFF))
                ++result.Mismatches;
        }
    }
    return result;
}

/// Pixels of `image` outside `keep` that are not black: what a drawing left where it should not.
inline int LitOutside(const QImage &image, const QRect &keep)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!keep.contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0)
                ++lit;
    return lit;
}
