/*
 * Copies one 32-bit image onto another of the same size, format and line length within a region
 * clipped to the target, using one memcpy per scan line of each rectangle.
 */
#include "CopyArea.h"

#include <cstring>
#include <new>
#include <stdexcept>

void CopyArea(QImage &to, const QImage &from, const QRegion &area)
{
    // Qt makes an image it found no memory for a null one.
    if (to.isNull() || from.isNull())
        throw std::bad_alloc();
    if (from.size() != to.size() || from.format() != to.format() || from.bytesPerLine() != to.bytesPerLine() ||
        to.depth() != 32)
        throw std::invalid_argument("a blit covers the back buffer in its own format");
    uchar *target = to.bits();
    const uchar *source = from.constBits();
    const qsizetype stride = to.bytesPerLine();
    for (const QRect &rect : area &to.rect()) {
        const std::size_t bytes = std::size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Because the strides are equal, one offset finds the same pixel in both images: row
            // 3, left 10, stride 2400 gives 7240.
            const qsizetype at = y * stride + qsizetype(rect.left()) * 4;
            std::memcpy(target + at, source + at, bytes);
        }
    }
}
