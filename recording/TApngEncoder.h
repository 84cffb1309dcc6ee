#pragma once

#include "TPngPalette.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

/// How long a frame shows: Numerator / Denominator seconds.
struct TFrameDelay
{
    std::uint16_t Numerator = 1;
    std::uint16_t Denominator = 60;
};

/// An animated PNG that plays forever, built frame by frame. All frames share one palette
/// (indexed colour, at most 256 colours). The first frame is the file's picture, the one a
/// viewer without animation shows; each later frame stores only the rectangle where it
/// differs from the one before, and replaces those pixels. (Laying it over the frame before,
/// its unchanged pixels transparent, would be as exact by the standard, but readers that
/// blend indexed pixels without their transparency, Pillow among them, would show the
/// transparent colour.) A frame the same as the one before lengthens that one's delay.
class TApngEncoder
{
public:
    /// Adds the next frame, of the first frame's size. `changed` holds every pixel where it
    /// may differ from the frame before (more is allowed, less never); it is not read for the
    /// first frame. Throws std::runtime_error when the frames hold more than 256 colours.
    void AddFrame(const QImage &frame, TFrameDelay delay, const QRegion &changed);
    /// Frames stored: a frame that only lengthened the one before is not counted.
    int Frames() const { return int(FFrames.size()); }
    /// The file; requires a frame.
    std::vector<std::uint8_t> Bytes() const;

private:
    struct TFrame
    {
        QRect Area;
        TFrameDelay Delay;
        std::vector<std::uint8_t> Data; ///< the area's rows, deflated
    };

    QRect Differing(const QImage &frame, const QRegion &changed) const;
    std::vector<std::uint8_t> Rows(const QImage &frame, const QRect &area);
    void Show(const QImage &frame, const QRect &area);
    bool Lengthen(TFrameDelay delay);
    std::vector<std::uint8_t> FrameControl(const TFrame &frame, std::uint32_t sequence) const;

    TPngPalette FPalette;
    QImage FShown; ///< what the frames so far show, RGB32
    std::vector<TFrame> FFrames;
};
