#pragma once

#include "TPngPalette.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// How long a frame shows: Numerator / Denominator seconds.
struct TFrameDelay
{
    std::uint16_t Numerator = 1;
    std::uint16_t Denominator = 60;
};

/// An animated PNG that plays forever, written frame by frame as the frames come, so that
/// however many there are, only the last one is held. All frames share one palette (indexed
/// colour, at most 255 colours, index 0 being transparent). The first frame is the file's
/// picture, the one a viewer without animation shows; each later frame stores only the
/// rectangle where it differs from the one before, either replacing those pixels or, where
/// that deflates smaller (changes far apart), laid over them with its unchanged pixels
/// transparent. A frame the same as the one before lengthens that one's delay.
///
/// The frame count and the palette are known only at the end, so the file's opening is sent
/// first with room for them and sent again, same length, by Finish: whoever keeps the bytes
/// writes it over the first OpeningSize bytes.
class TApngEncoder
{
public:
    /// Takes the file's bytes in order.
    using TSink = std::function<void(std::span<const std::uint8_t>)>;

    /// Signature, IHDR, acTL, PLTE of 256 colours and tRNS.
    static constexpr std::size_t OpeningSize = 8 + (12 + 13) + (12 + 8) + (12 + 768) + (12 + 1);

    explicit TApngEncoder(TSink sink);

    /// Adds the next frame, of the first frame's size. `changed` holds every pixel where it
    /// may differ from the frame before (more is allowed, less never); it is not read for the
    /// first frame. Throws std::runtime_error when the frames hold more than 255 colours.
    void AddFrame(const QImage &frame, TFrameDelay delay, const QRegion &changed);
    /// Frames stored so far: a frame that only lengthened the one before is not counted.
    int Frames() const { return FFrames; }
    /// Sends the last frame and the file's end, and returns the file's opening as it is now
    /// complete. Requires a frame; once only.
    std::vector<std::uint8_t> Finish();

private:
    struct TFrame
    {
        QRect Area;
        TFrameDelay Delay;
        bool Over = false;              ///< laid over the frame before, instead of replacing it
        std::vector<std::uint8_t> Data; ///< the area's rows, deflated
    };

    QRect Differing(const QImage &frame, const QRegion &changed) const;
    std::vector<std::uint8_t> Rows(const QImage &frame, const QRect &area, bool unchangedClear);
    TFrame Smaller(const QImage &frame, const QRect &area, TFrameDelay delay);
    void Show(const QImage &frame, const QRect &area);
    bool Lengthen(TFrameDelay delay);
    void Hold(TFrame frame);
    void Send(const TFrame &frame);
    std::vector<std::uint8_t> Opening() const;

    TSink FSink;
    TPngPalette FPalette;
    QImage FShown;               ///< what the frames so far show, RGB32
    std::optional<TFrame> FHeld; ///< the last frame, whose delay the next may lengthen
    std::uint32_t FSequence = 0;
    int FFrames = 0;
};
