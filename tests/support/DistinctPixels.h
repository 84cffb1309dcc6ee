#pragma once

#include <QImage>

/// Fills `image` so that no two pixels of it are alike: a row or column shown twice, or
/// not at all, shows in any comparison.
inline void FillWithDistinctPixels(QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 4)));
}
