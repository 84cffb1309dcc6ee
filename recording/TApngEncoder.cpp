#include "TApngEncoder.h"

#include "PngChunks.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <stdexcept>

namespace
{
constexpr std::uint8_t DisposeNone = 0;
constexpr std::uint8_t BlendSource = 0;
constexpr std::uint8_t BlendOver = 1;
constexpr std::uint32_t PlayForever = 0;
// Index 0, the one transparent colour: no pixel drawn has an alpha of 0.
constexpr QRgb Clear = 0;
constexpr std::uint8_t ClearIndex = 0;

// The delay as the smallest fraction equal to it.
TFrameDelay Reduced(TFrameDelay delay)
{
    const int divisor = std::gcd(int(delay.Numerator), int(delay.Denominator));
    if (divisor <= 1)
        return delay;
    return {std::uint16_t(delay.Numerator / divisor), std::uint16_t(delay.Denominator / divisor)};
}
} // namespace

TApngEncoder::TApngEncoder(TSink sink) : FSink(std::move(sink))
{
    FPalette.Find(Clear);
}

void TApngEncoder::AddFrame(const QImage &frame, TFrameDelay delay, const QRegion &changed)
{
    // Qt makes an image it found no memory for a null one.
    const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
    if (pixels.isNull() != frame.isNull())
        throw std::bad_alloc();
    if (FShown.isNull()) {
        FShown = pixels.copy();
        if (FShown.isNull() != pixels.isNull())
            throw std::bad_alloc();
        FSink(Opening());
        Hold({pixels.rect(), delay, false, Deflate(Rows(pixels, pixels.rect(), false))});
        return;
    }
    if (pixels.size() != FShown.size())
        throw std::invalid_argument("animated PNG: every frame has the first frame's size");
    const QRect area = Differing(pixels, changed);
    if (area.isEmpty()) {
        if (!Lengthen(delay)) // one pixel, as it was: a frame that only takes time
            Hold({QRect(0, 0, 1, 1), delay, false, Deflate(Rows(pixels, QRect(0, 0, 1, 1), false))});
        return;
    }
    Hold(Smaller(pixels, area, delay));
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

// The area's rows: a filter byte, then each pixel's index in the palette; with
// `unchangedClear`, a pixel as it is shown already is the transparent index.
std::vector<std::uint8_t> TApngEncoder::Rows(const QImage &frame, const QRect &area, bool unchangedClear)
{
    std::vector<std::uint8_t> rows;
    rows.reserve(std::size_t(area.height()) * std::size_t(area.width() + 1));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        rows.push_back(PngFilterNone);
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        const auto *shown = reinterpret_cast<const QRgb *>(FShown.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const auto index = FPalette.Find(line[x] | 0xff000000u);
            if (!index)
                throw std::runtime_error("animated PNG: the frames hold more than 255 colours");
            // An unchanged pixel may be either; it goes on the run it can continue.
            const bool unchanged = unchangedClear && line[x] == shown[x];
            rows.push_back(unchanged && rows.back() != *index ? ClearIndex : *index);
        }
    }
    return rows;
}

// The area replacing what is shown, or laid over it with what stays clear, whichever is smaller.
TApngEncoder::TFrame TApngEncoder::Smaller(const QImage &frame, const QRect &area, TFrameDelay delay)
{
    TFrame replacing{area, delay, false, Deflate(Rows(frame, area, false))};
    TFrame over{area, delay, true, Deflate(Rows(frame, area, true))};
    return over.Data.size() < replacing.Data.size() ? over : replacing;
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
    TFrameDelay &last = FHeld->Delay;
    if (last.Denominator != delay.Denominator || int(last.Numerator) + delay.Numerator > 0xffff)
        return false;
    last.Numerator = std::uint16_t(last.Numerator + delay.Numerator);
    return true;
}

void TApngEncoder::Hold(TFrame frame)
{
    if (FHeld)
        Send(*FHeld);
    FHeld = std::move(frame);
    ++FFrames;
}

// The first frame is the picture itself (IDAT); fcTL and fdAT chunks count one sequence
// from 0 in the order they are written.
void TApngEncoder::Send(const TFrame &frame)
{
    std::vector<std::uint8_t> png;
    std::vector<std::uint8_t> control;
    PutBigEndian(control, FSequence++);
    PutBigEndian(control, std::uint32_t(frame.Area.width()));
    PutBigEndian(control, std::uint32_t(frame.Area.height()));
    PutBigEndian(control, std::uint32_t(frame.Area.x()));
    PutBigEndian(control, std::uint32_t(frame.Area.y()));
    const TFrameDelay delay = Reduced(frame.Delay);
    PutBigEndian16(control, delay.Numerator);
    PutBigEndian16(control, delay.Denominator);
    control.insert(control.end(), {DisposeNone, frame.Over ? BlendOver : BlendSource});
    PutChunk(png, "fcTL", control);
    if (FSequence == 1) {
        PutChunk(png, "IDAT", frame.Data);
    } else {
        std::vector<std::uint8_t> data;
        PutBigEndian(data, FSequence++);
        data.insert(data.end(), frame.Data.begin(), frame.Data.end());
        PutChunk(png, "fdAT", data);
    }
    FSink(png);
}

std::vector<std::uint8_t> TApngEncoder::Finish()
{
    if (!FHeld)
        throw std::logic_error("animated PNG: no frame");
    Send(*FHeld);
    FHeld.reset();
    std::vector<std::uint8_t> end;
    PutChunk(end, "IEND", {});
    FSink(end);
    return Opening();
}

// The palette is written whole, 256 colours, so that its length is known from the start.
std::vector<std::uint8_t> TApngEncoder::Opening() const
{
    std::vector<std::uint8_t> png(PngSignature.begin(), PngSignature.end());
    PutChunk(png, "IHDR", HeaderData(FShown.size(), PngColourIndexed));
    std::vector<std::uint8_t> control;
    PutBigEndian(control, std::uint32_t(FFrames));
    PutBigEndian(control, PlayForever);
    PutChunk(png, "acTL", control);
    std::vector<std::uint8_t> palette = FPalette.ChunkData();
    palette.resize(3 * TPngPalette::MaxSize);
    PutChunk(png, "PLTE", palette);
    const std::uint8_t clearAlpha = 0;
    PutChunk(png, "tRNS", std::span(&clearAlpha, 1));
    return png;
}
