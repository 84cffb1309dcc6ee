#pragma once

#include "TDXImageList.h"
#include "TPlayDrawing.h"
#include "TPlayRound.h"
#include "TRoundPanelDrawing.h"

#include <QImage>
#include <QRegion>

#include <memory>

/// What a recording shows of a round: the field as the play window shows it, drawn by the
/// window's own drawing with no button lit, and with the panel, the round's panel beside it
/// where the window has it (TRoundPanelDrawing::PlainBackground, words unsmoothed, so that
/// a recording's palette holds every colour).
class TRecordedFrame
{
public:
    enum class TArea { Field, FieldAndPanel };

    explicit TRecordedFrame(TArea area);
    ~TRecordedFrame();

    /// Draws `round`'s state now over the frame before (black at first) and returns where
    /// the frame may differ from it.
    QRegion Draw(const TPlayRound &round);
    const QImage &Image() const { return FPanel ? FFrame : FBackBuffer; }

private:
    std::unique_ptr<TDXImageList> FImages;
    std::unique_ptr<TPlayDrawing> FDrawing;
    QImage FBackBuffer;                         ///< the field, as the window's surface keeps it
    std::unique_ptr<TRoundPanelDrawing> FPanel; ///< none for the field alone
    QImage FFrame;                              ///< the field and the panel beside it
};
