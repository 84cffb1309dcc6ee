#include "TApngEncoder.h"

#include "PngChunks.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace
{
constexpr std::uint8_t DisposeNone = 0;
constexpr std::uint8_t BlendSource = 0;
constexpr std::uint32_t PlayForever = 0;

// The delay as the smallest fraction equal to it.
TFrameDelay Reduced(TFrameDelay delay)
{
    const int divisor = std::gcd(int(delay.Numerator), int(delay.Denominator));
    if (divisor <= 1)
        return delay;
    return {std::uint16_t(delay.Numerator / divisor), std::uint16_t(delay.Denominator / divisor)};
}
} // namespace

void TApngEncoder::AddFrame(const QImage &frame, TFrameDelay delay, const QRegion &changed)
{
    const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
    if (FShown.isNull()) {
        FShown = pixels.copy();
        FFrames.push_back({pixels.rect(), delay, Deflate(Rows(pixels, pixels.rect()))});
        return;
    }
    if (pixels.size() != FShown.size())
        throw std::invalid_argument("animated PNG: every frame has the first frame's size");
    QRect area = Differing(pixels, changed);
    if (area.isEmpty()) {
        if (Lengthen(delay))
            return;
        area = QRect(0, 0, 1, 1); // one pixel, as it was: a frame that only takes time
    }
    FFrames.push_back({area, delay, Deflate(Rows(pixels, area))});
    Show(pixels, area);
}

// The bounding rectangle of the pixels that differ from what is shown, looked for only
// where they may.
QRect TApngEncoder::Differing(const QImage &frame, const QRegion &changed) const
{
    QRect area;
    for (const QRect &rect : changed &frame.rect()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const auto *now = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            const auto *before = reinterpret_cast<const QRgb *>(FShown.constScanLine(y));
            int first = rect.left();
            while (first <= rect.right() && now[first] == before[first])
                ++first;
            if (first > rect.right())
                continue;
            int last = rect.right();
            while (now[last] == before[last])
                --last;
            area |= QRect(first, y, last - first + 1, 1);
        }
    }
    return area;
}

// The area's rows: a filter byte, then each pixel's index in the palette.
std::vector<std::uint8_t> TApngEncoder::Rows(const QImage &frame, const QRect &area)
{
    std::vector<std::uint8_t> rows;
    rows.reserve(std::size_t(area.height()) * std::size_t(area.width() + 1));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        rows.push_back(PngFilterNone);
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto index = FPalette.Find(line[x] | 0xff000000u);
            if (!index)
                throw std::runtime_error("animated PNG: the frames hold more than 256 colours");
            rows.push_back(*index);
        }
    }
    return rows;
}

void TApngEncoder::Show(const QImage &frame, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        auto *shown = reinterpret_cast<QRgb *>(FShown.scanLine(y));
        std::copy(line + area.left(), line + area.right() + 1, shown + area.left());
    }
}

// The last frame shows longer instead of a frame like it following: possible while both
// count in the same fractions of a second and the sum still fits.
bool TApngEncoder::Lengthen(TFrameDelay delay)
{
    TFrameDelay &last = FFrames.back().Delay;
    if (last.Denominator != delay.Denominator || int(last.Numerator) + delay.Numerator > 0xffff)
        return false;
    last.Numerator = std::uint16_t(last.Numerator + delay.Numerator);
    return true;
}

std::vector<std::uint8_t> TApngEncoder::FrameControl(const TFrame &frame, std::uint32_t sequence) const
{
    std::vector<std::uint8_t> data;
    PutBigEndian(data, sequence);
    PutBigEndian(data, std::uint32_t(frame.Area.width()));
    PutBigEndian(data, std::uint32_t(frame.Area.height()));
    PutBigEndian(data, std::uint32_t(frame.Area.x()));
    PutBigEndian(data, std::uint32_t(frame.Area.y()));
    const TFrameDelay delay = Reduced(frame.Delay);
    PutBigEndian16(data, delay.Numerator);
    PutBigEndian16(data, delay.Denominator);
    data.insert(data.end(), {DisposeNone, BlendSource});
    return data;
}

// The first frame is the picture itself (IDAT); fcTL and fdAT chunks count one sequence
// from 0 in the order they are written.
std::vector<std::uint8_t> TApngEncoder::Bytes() const
{
    if (FFrames.empty())
        throw std::logic_error("animated PNG: no frame");
    std::vector<std::uint8_t> png(PngSignature.begin(), PngSignature.end());
    PutChunk(png, "IHDR", HeaderData(FShown.size(), PngColourIndexed));
    std::vector<std::uint8_t> control;
    PutBigEndian(control, std::uint32_t(FFrames.size()));
    PutBigEndian(control, PlayForever);
    PutChunk(png, "acTL", control);
    PutChunk(png, "PLTE", FPalette.ChunkData());
    std::uint32_t sequence = 0;
    for (const TFrame &frame : FFrames) {
        PutChunk(png, "fcTL", FrameControl(frame, sequence++));
        if (&frame == &FFrames.front()) {
            PutChunk(png, "IDAT", frame.Data);
            continue;
        }
        std::vector<std::uint8_t> data;
        PutBigEndian(data, sequence++);
        data.insert(data.end(), frame.Data.begin(), frame.Data.end());
        PutChunk(png, "fdAT", data);
    }
    PutChunk(png, "IEND", {});
    return png;
}
