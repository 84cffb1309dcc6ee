// The frame drawn on every tick of the frame timer: the field, kept between ticks and drawn
// again only when what it shows changed, then the overlay that follows the pointer and the
// clock, each step covering the ones before.

#include "TFormMapEdit.h"

#include "FieldDrawing.h"
#include "TDXCanvas.h"
#include "TDXDraw.h"
#include "TDXImageList.h"
#include "TDXTimer.h"
#include "TFieldCache.h"
#include "TPageControl.h"
#include "TToolButton.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

namespace {

// The preview follows the active page, whichever page the tool was chosen on.
QString PreviewSheet(int page)
{
    switch (page) {
    case BuildingPage:
        return u"building"_s;
    case BoxPage:
        return u"box"_s;
    default:
        return u"tile"_s;
    }
}

} // namespace

// The back buffer still holds the frame these inputs make when they are those of the last
// frame drawn and nothing has written to it since (every write access to a QImage changes
// its cache key): then the tick has nothing to draw and nothing new to present.
void TFormMapEdit::DXTimerTimer(int)
{
    if (!DXDraw->CanDraw())
        return;
    const QImage &field = Field();
    TFrameInputs frame{FFieldCache->Generation(), Overlay()};
    if (FDrawnFrame == frame && DXDraw->Surface().cacheKey() == FDrawnSurfaceKey)
        return;
    DrawMap(field);
    frame.Overlay.Draw(DXDraw->Surface(), DXDraw->Canvas(), *DXImageList);
    DXDraw->Flip();
    FDrawnFrame = std::move(frame);
    FDrawnSurfaceKey = DXDraw->Surface().cacheKey();
}

const QImage &TFormMapEdit::Field()
{
    const TFieldOptions options{.Grid = MShowGrid->isChecked(), .Players = true};
    return FFieldCache->Field(FDocument, *DXImageList, options, DXDraw->Canvas());
}

// The kept field replaces every pixel of the back buffer, so no fill is needed first.
void TFormMapEdit::DrawMap(const QImage &field)
{
    DXDraw->Blit(field);
}

// Everything the tick draws over the field, read from the editor state in this one place.
TFrameOverlay TFormMapEdit::Overlay() const
{
    TFrameOverlay overlay;
    if (mShowFps->isChecked())
        overlay.FrameRate = DXTimer->FrameRate();
    overlay.Font = DXDraw->Canvas().Font;
    if (FCurrentButton) {
        overlay.PreviewSheet = PreviewSheet(PageControl1->currentIndex());
        overlay.PreviewPattern = FCurrentButton->Tag - 1;
        overlay.PreviewAt = PreviewPositions();
    }
    overlay.SelectedCell = QPoint(FSelCol, FSelRow);
    overlay.Pointer = QPoint(FMouseX, FMouseY);
    return overlay;
}

// Top-left pixels of the cells where the current tool is previewed.
std::vector<QPoint> TFormMapEdit::PreviewPositions() const
{
    return {QPoint(FHoverX, FHoverY)};
}
