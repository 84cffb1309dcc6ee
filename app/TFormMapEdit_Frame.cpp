// The frame drawn on every tick of the frame timer: the field, kept between ticks and drawn
// again only when what it shows changed, then the overlay that follows the pointer and the
// clock, each step covering the ones before.

#include "TFormMapEdit.h"

#include "FieldDrawing.h"
#include "TFieldCache.h"
#include "MapGeometry.h"
#include "TDXCanvas.h"
#include "TDXDraw.h"
#include "TDXImageList.h"
#include "TDXTimer.h"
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

// The font set here stays with the canvas: later player labels are red and 12 pt too.
void DrawFrameRate(TDXCanvas &canvas, int frameRate)
{
    canvas.Acquire();
    canvas.BrushStyle = Qt::NoBrush;
    canvas.FontColor = Qt::red;
    canvas.SetFontSize(12);
    canvas.TextOut(0, 0, u"FPS: "_s + QString::number(frameRate));
    canvas.Release();
}

void DrawSelectionFrame(TDXCanvas &canvas, int col, int row)
{
    canvas.Acquire();
    canvas.BrushStyle = Qt::NoBrush;
    canvas.PenColor = Qt::red;
    canvas.PenWidth = 2;
    canvas.Rectangle(col * CellSize, row * CellSize, col * CellSize + CellSize, row * CellSize + CellSize);
    canvas.Release();
}

} // namespace

void TFormMapEdit::DXTimerTimer(int)
{
    if (!DXDraw->CanDraw())
        return;
    DrawMap();
    DrawOverlay();
    DXDraw->Flip();
}

// The kept field replaces every pixel of the back buffer, so no fill is needed first.
void TFormMapEdit::DrawMap()
{
    const TFieldOptions options{.Grid = MShowGrid->isChecked(), .Players = true};
    DXDraw->Blit(FFieldCache->Field(FDocument, *DXImageList, options, DXDraw->Canvas()));
}

void TFormMapEdit::DrawOverlay()
{
    if (mShowFps->isChecked())
        DrawFrameRate(DXDraw->Canvas(), DXTimer->FrameRate());
    if (FCurrentButton) {
        const TPictureCollectionItem &sheet = DXImageList->Find(PreviewSheet(PageControl1->currentIndex()));
        for (const QPoint at : PreviewPositions())
            sheet.Draw(DXDraw->Surface(), at.x(), at.y() - SheetLift(sheet), FCurrentButton->Tag - 1);
    }
    DrawSelectionFrame(DXDraw->Canvas(), FSelCol, FSelRow);
    DXImageList->Find(u"cursor"_s).Draw(DXDraw->Surface(), FMouseX, FMouseY, 0);
}

// Top-left pixels of the cells where the current tool is previewed.
std::vector<QPoint> TFormMapEdit::PreviewPositions() const
{
    return {QPoint(FHoverX, FHoverY)};
}
