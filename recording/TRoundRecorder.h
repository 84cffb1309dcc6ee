#pragma once

#include "TApngEncoder.h"
#include "TPlayRound.h"
#include "TRecordedFrame.h"
#include "TStreamedWrite.h"

#include <QImage>
#include <QRegion>

#include <array>

/// The frame rates a recording can have: a frame every 1, 2, 3 or 4 steps.
inline constexpr std::array<int, 4> RecordingRates = {60, 30, 20, 15};

/// A round recorded while it runs, as an animated PNG of what TRecordedFrame shows: a frame
/// every 60 / fps steps, each shown for exactly that long, and the state the recording stops
/// in held for two seconds before it plays again. Each frame goes to the file as it is made,
/// so memory stays the same however long the round.
class TRoundRecorder
{
public:
    /// `round` outlives the recorder; its state now is the first frame. `fps` is one of
    /// RecordingRates (std::invalid_argument otherwise). The recording goes to `target`,
    /// which is replaced only by Finish (EFCreateError when it cannot be written).
    TRoundRecorder(const TPlayRound &round, int fps, TRecordedFrame::TArea area, const TWriteTarget &target);

    /// To be called after every step the round runs.
    void Stepped();
    /// Ends the recording at the round's state now and puts it in place. Once only: the
    /// recorder is spent.
    void Finish();

    /// The frame a recording of `area` shows of `round`'s state now, nothing drawn before it.
    static QImage Picture(const TPlayRound &round, TRecordedFrame::TArea area);

private:
    void AddDrawnFrame(int steps);
    void Draw();

    const TPlayRound &FRound;
    const int FStepsPerFrame;
    TRecordedFrame FFrame;
    QRegion FChanged; ///< where the drawn frame may differ from the one added before it
    int FDrawnAt = 0; ///< the step the drawn frame shows
    TStreamedWrite FOut;
    TApngEncoder FEncoder;
};
