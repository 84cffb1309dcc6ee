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

void TFormMapEdit::DXTimerTimer(int)
{
    if (!DXDraw->CanDraw())
        return;
    DrawMap();
    TFrameOverlay overlay = Overlay();
    overlay.Draw(DXDraw->Surface(), DXDraw->Canvas(), *DXImageList);
    Present(std::move(overlay));
}

// The kept field replaces every pixel of the back buffer, so no fill is needed first.
void TFormMapEdit::DrawMap()
{
    const TFieldOptions options{.Grid = MShowGrid->isChecked(), .Players = true};
    DXDraw->Blit(FFieldCache->Field(FDocument, *DXImageList, options, DXDraw->Canvas()));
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

// A frame drawn from the same field and the same overlay as the last one presented is that
// frame again: the surface need not even compare its pixels with the screen's.
void TFormMapEdit::Present(TFrameOverlay overlay)
{
    TFrameInputs frame{FFieldCache->Generation(), std::move(overlay)};
    if (FPresentedFrame == frame)
        return;
    DXDraw->Flip();
    FPresentedFrame = std::move(frame);
}
