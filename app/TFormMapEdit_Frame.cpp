// The frame drawn on every tick of the frame timer: the whole field from scratch, then what
// lies over it, each step covering the ones before.

#include "TFormMapEdit.h"

#include "FieldDrawing.h"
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
    DXDraw->Fill(0);
    DrawMap();
    if (mShowFps->isChecked())
        DrawFrameRate(DXDraw->Canvas(), DXTimer->FrameRate());
    if (FCurrentButton) {
        const TPictureCollectionItem &sheet = DXImageList->Find(PreviewSheet(PageControl1->currentIndex()));
        sheet.Draw(DXDraw->Surface(), FHoverX, FHoverY - SheetLift(sheet), FCurrentButton->Tag - 1);
        if (const std::optional<QPoint> mirror = MirroredHover())
            sheet.Draw(DXDraw->Surface(), mirror->x(), mirror->y() - SheetLift(sheet), FCurrentButton->Tag - 1);
    }
    DrawSelectionFrame(DXDraw->Canvas(), FSelCol, FSelRow);
    DXImageList->Find(u"cursor"_s).Draw(DXDraw->Surface(), FMouseX, FMouseY, 0);
    DXDraw->Flip();
}

void TFormMapEdit::DrawMap()
{
    DrawField(FDocument, *DXImageList, DXDraw->Canvas(), DXDraw->Surface(),
              TFieldOptions{.Grid = MShowGrid->isChecked(), .Players = true});
}
