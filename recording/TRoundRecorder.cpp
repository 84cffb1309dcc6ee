#include "TRoundRecorder.h"

#include "MapGeometry.h"

#include <algorithm>
#include <stdexcept>

namespace
{
// Long enough to read the end of a round before it starts again.
constexpr int HoldSteps = 2 * StepsPerSecond;

std::unique_ptr<TDXImageList> PlayImages()
{
    auto images = TDXImageList::FromSheetTable(PlaySheets);
    images->Prepare(QImage::Format_RGB32);
    return images;
}

// Black, as the window's surface starts.
QImage BackBuffer()
{
    QImage buffer(FieldWidth, FieldHeight, QImage::Format_RGB32);
    buffer.fill(Qt::black);
    return buffer;
}

int StepsPerFrame(int fps)
{
    if (std::ranges::find(RecordingRates, fps) == RecordingRates.end())
        throw std::invalid_argument("a recording has 60, 30, 20 or 15 frames a second");
    return StepsPerSecond / fps;
}
} // namespace

TRoundRecorder::TRoundRecorder(const TPlayRound &round, int fps, const TWriteTarget &target)
    : FRound(round), FStepsPerFrame(StepsPerFrame(fps)), FImages(PlayImages()),
      FDrawing(std::make_unique<TPlayDrawing>(*FImages)), FBackBuffer(BackBuffer()), FOut(target),
      FEncoder([this](std::span<const std::uint8_t> bytes) { FOut.Append(bytes); })
{
    Draw();
}

TRoundRecorder::~TRoundRecorder() = default;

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
    AddDrawnFrame(HoldSteps);
    FOut.Overwrite(FEncoder.Finish(), 0);
    FOut.Commit();
}

QImage TRoundRecorder::Picture(const TPlayRound &round)
{
    const auto images = PlayImages();
    TPlayDrawing drawing(*images);
    QImage picture = BackBuffer();
    drawing.Draw(round, std::nullopt, picture);
    return picture;
}

void TRoundRecorder::AddDrawnFrame(int steps)
{
    FEncoder.AddFrame(FBackBuffer, TFrameDelay{std::uint16_t(steps), std::uint16_t(StepsPerSecond)}, FChanged);
}

void TRoundRecorder::Draw()
{
    FChanged = FDrawing->Draw(FRound, std::nullopt, FBackBuffer);
    FDrawnAt = FRound.Steps();
}
