#include "TPictureCollectionItem.h"

#include <QColor>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace
{

QColor ColorOf(TColor value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The key goes through the same conversion as the picture, so both compare in one format.
std::uint32_t PixelIn(QImage::Format format, TColor value)
{
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(ColorOf(value));
    const QImage converted = one.convertToFormat(format);
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, converted.constScanLine(0), sizeof pixel);
    return pixel;
}

// One axis of the clip: where a run of `length` placed at `at` starts and how long it stays
// inside low..high-1. Computed in 64 bits so positions near the int limits cannot overflow.
struct TSpan
{
    int Skip = 0;   ///< pixels cut off before the clip's start
    int Start = 0;  ///< first destination pixel drawn
    int Length = 0; ///< pixels drawn; 0 when nothing is left
};

TSpan ClipSpan(int at, int length, int low, int high)
{
    const std::int64_t first = std::max<std::int64_t>(at, low);
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(at) + length, high);
    if (last <= first)
        return {};
    return {int(first - at), int(first), int(last - first)};
}

void CopyRow(const std::uint32_t *from, std::uint32_t *to, int length)
{
    std::memcpy(to, from, std::size_t(length) * sizeof(std::uint32_t));
}

// Every pixel is written, the destination's own where the key is: a select the compiler
// turns into vector blends, where a skipped store keeps it to one pixel at a time.
void CopyRowKeyed(const std::uint32_t *from, std::uint32_t *to, int length, std::uint32_t key)
{
    for (int i = 0; i < length; ++i)
        to[i] = from[i] == key ? to[i] : from[i];
}

} // namespace

TPictureCollectionItem::TPictureCollectionItem(const TSheetInfo &info, QImage picture)
    : Name(QString::fromUtf8(info.Name.data(), qsizetype(info.Name.size()))), Picture(std::move(picture)),
      PatternWidth(info.PatternWidth), PatternHeight(info.PatternHeight), Transparent(info.Transparent),
      TransparentColor(info.TransparentColor), SystemMemory(info.SystemMemory)
{
}

int TPictureCollectionItem::EffectiveWidth() const
{
    return PatternWidth > 0 ? PatternWidth : Picture.width();
}

int TPictureCollectionItem::EffectiveHeight() const
{
    return PatternHeight > 0 ? PatternHeight : Picture.height();
}

int TPictureCollectionItem::Columns() const
{
    return Picture.width() / EffectiveWidth();
}

int TPictureCollectionItem::PatternCount() const
{
    if (Picture.isNull())
        return 0;
    if (EffectiveWidth() == Picture.width() && EffectiveHeight() == Picture.height())
        return 1;
    return Columns() * (Picture.height() / EffectiveHeight());
}

QRect TPictureCollectionItem::PatternRect(int index) const
{
    if (index >= 0 && std::size_t(index) < FPatternRects.size())
        return FPatternRects[std::size_t(index)];
    if (index < 0 || index >= PatternCount())
        return {};
    const int w = EffectiveWidth();
    const int h = EffectiveHeight();
    const int columns = Columns();
    return {(index % columns) * w, (index / columns) * h, w, h};
}

void TPictureCollectionItem::Prepare(QImage::Format format)
{
    if (QImage(1, 1, format).depth() != 32)
        throw std::invalid_argument("sheets are drawn onto 32-bit surfaces only");
    FDrawingCopy = Picture.convertToFormat(format);
    FKeyPixel = PixelIn(format, TransparentColor);
    FPatternRects.clear();
    const int count = PatternCount();
    FPatternRects.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        FPatternRects.push_back(PatternRect(i));
}

void TPictureCollectionItem::Unprepare()
{
    FDrawingCopy = QImage();
    FPatternRects.clear();
}

bool TPictureCollectionItem::Prepared() const
{
    return !FDrawingCopy.isNull();
}

void TPictureCollectionItem::Draw(QImage &destination, int x, int y, int index) const
{
    Draw(destination, x, y, index, destination.rect());
}

void TPictureCollectionItem::Draw(QImage &destination, int x, int y, int index, const QRect &clip) const
{
    if (!Prepared() || index < 0 || std::size_t(index) >= FPatternRects.size())
        return;
    if (destination.format() != FDrawingCopy.format())
        return;
    const QRect source = FPatternRects[std::size_t(index)];
    const QRect inside = clip & destination.rect();
    const TSpan across = ClipSpan(x, source.width(), inside.left(), inside.right() + 1);
    const TSpan down = ClipSpan(y, source.height(), inside.top(), inside.bottom() + 1);
    if (across.Length == 0 || down.Length == 0)
        return;

    // scanLine() on a writable image checks for sharing on every call; take the rows once.
    const uchar *fromBits = FDrawingCopy.constBits();
    uchar *toBits = destination.bits();
    const qsizetype fromStride = FDrawingCopy.bytesPerLine();
    const qsizetype toStride = destination.bytesPerLine();
    for (int row = 0; row < down.Length; ++row) {
        const auto *from =
            reinterpret_cast<const std::uint32_t *>(fromBits + (source.y() + down.Skip + row) * fromStride) +
            source.x() + across.Skip;
        auto *to = reinterpret_cast<std::uint32_t *>(toBits + (down.Start + row) * toStride) + across.Start;
        if (Transparent)
            CopyRowKeyed(from, to, across.Length, FKeyPixel);
        else
            CopyRow(from, to, across.Length);
    }
}
