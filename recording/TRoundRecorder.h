#pragma once

#include "TApngEncoder.h"
#include "TDXImageList.h"
#include "TPlayDrawing.h"
#include "TPlayRound.h"

#include <QImage>
#include <QRegion>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/// The frame rates a recording can have: a frame every 1, 2, 3 or 4 steps.
inline constexpr std::array<int, 4> RecordingRates = {60, 30, 20, 15};

/// A round recorded while it runs, as an animated PNG of the field the play window shows,
/// drawn by the window's own drawing with no button lit: a frame every 60 / fps steps, each
/// shown for exactly that long, and the state the recording stops in held for two seconds
/// before it plays again.
class TRoundRecorder
{
public:
    /// `round` outlives the recorder; its state now is the first frame. `fps` is one of
    /// RecordingRates (std::invalid_argument otherwise).
    TRoundRecorder(const TPlayRound &round, int fps);
    ~TRoundRecorder();

    /// To be called after every step the round runs.
    void Stepped();
    /// The recording up to the round's state now. Once only: the recorder is spent.
    std::vector<std::uint8_t> Finish();

    /// The picture the play window shows of `round`'s state now, nothing drawn before it.
    static QImage Picture(const TPlayRound &round);

private:
    void AddDrawnFrame(int steps);
    void Draw();

    const TPlayRound &FRound;
    const int FStepsPerFrame;
    std::unique_ptr<TDXImageList> FImages;
    std::unique_ptr<TPlayDrawing> FDrawing;
    QImage FBackBuffer;
    QRegion FChanged; ///< where the drawn frame may differ from the one added before it
    int FDrawnAt = 0; ///< the step the drawn frame shows
    TApngEncoder FEncoder;
};
