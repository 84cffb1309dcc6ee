/*
 * Converts to ARGB32 so there is an alpha channel to clear, then clears every pixel whose RGB
 * matches the key's RGB, whatever the alpha of either.
 */
#include "KeyedPicture.h"

QImage KeyedOut(const QImage &picture, QRgb key)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb keyRgb = key & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & RGB_MASK) == keyRgb)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return out;
}
