/*
 * Records a round as an animated PNG. The constructor draws the starting state. Each Stepped call,
 * once a frame's worth of steps has run, adds the picture drawn before and draws again. Finish
 * adds the steps left over and a two-second hold, then writes the completed opening over the
 * file's first bytes and commits.
 */
#include "TRoundRecorder.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// Long enough to read the end of a round before it starts again.
constexpr int HoldSteps = 2 * StepsPerSecond;

int StepsPerFrame(int fps)
{
    if (std::ranges::find(RecordingRates, fps) == RecordingRates.end())
        throw std::invalid_argument("a recording has 60, 30, 20 or 15 frames a second");
    // Each frame spans this many steps, and its delay is counted in steps over StepsPerSecond.
    return StepsPerSecond / fps;
}
} // namespace

TRoundRecorder::TRoundRecorder(const TPlayRound &round, int fps, TRecordedFrame::TArea area, const TWriteTarget &target)
    : FRound(round), FStepsPerFrame(StepsPerFrame(fps)), FFrame(area), FOut(target),
      FEncoder([this](std::span<const std::uint8_t> bytes) { FOut.Append(bytes); })
{
    Draw();
}

void TRoundRecorder::Stepped()
{
    if (FRound.Steps() - FDrawnAt < FStepsPerFrame)
        return;
    AddDrawnFrame(FStepsPerFrame);
    Draw();
}

void TRoundRecorder::Finish()
{
    if (FRound.Steps() > FDrawnAt) {
        AddDrawnFrame(FRound.Steps() - FDrawnAt);
        Draw();
    }
    // The last picture shows for HoldSteps more steps.
    AddDrawnFrame(HoldSteps);
    FOut.Overwrite(FEncoder.Finish(), 0);
    FOut.Commit();
}

QImage TRoundRecorder::Picture(const TPlayRound &round, TRecordedFrame::TArea area)
{
    TRecordedFrame frame(area);
    frame.Draw(round);
    return frame.Image();
}

void TRoundRecorder::AddDrawnFrame(int steps)
{
    // The delay is steps / StepsPerSecond seconds; the encoder reduces the fraction when it writes
    // it.
    FEncoder.AddFrame(FFrame.Image(), TFrameDelay{std::uint16_t(steps), std::uint16_t(StepsPerSecond)}, FChanged);
}

void TRoundRecorder::Draw()
{
    FChanged = FFrame.Draw(FRound);
    FDrawnAt = FRound.Steps();
}
