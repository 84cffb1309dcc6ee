// Drag painting: while it is on, a left press with a tool starts a stroke that stamps the tool
// on every further cell the pointer enters until the button is let go. The stroke is one step
// of the history, recorded again as it grows, so the history matches the map at every moment.

#include "TFormMapEdit.h"

#include "MapCells.h"
#include "TDXDraw.h"

#include <ranges>

void TFormMapEdit::ActionDragPaintExecute()
{
    FDragPaint = !FDragPaint;
    FStroke.reset();
    UpdateModeText();
}

// The pick tool and a waiting player without a tool keep their one-press behaviour.
bool TFormMapEdit::StartsStroke(Qt::MouseButton button) const
{
    return FDragPaint && button == Qt::LeftButton && FCurrentButton;
}

// The press itself has stamped its cell (and placed a waiting player) already.
void TFormMapEdit::BeginStroke(const TMapDocument &before, int X, int Y)
{
    FStroke = TStroke{.Before = before, .Last = QPoint(X, Y)};
    FStroke->Entered[FSelected.Col][FSelected.Row] = true;
    RecordStroke();
}

// Moves come far apart when the pointer is fast: every cell on the way from the last position
// is entered, not only the one the pointer stopped in. Positions off the field come too while
// the button is held; their cells stamp nothing.
void TFormMapEdit::ContinueStroke(int X, int Y)
{
    if (!DXDraw->Captured() || !FCurrentButton) {
        FStroke.reset();
        return;
    }
    const std::vector<TCellPos> path = CellsAlong(FStroke->Last.x(), FStroke->Last.y(), X, Y);
    FStroke->Last = QPoint(X, Y);
    bool entered = false;
    for (const TCellPos &cell : path | std::views::drop(1)) {
        if (!TMapDocument::InGrid(cell.Col, cell.Row))
            continue;
        entered = true;
        FSelected = cell;
        bool &stamped = FStroke->Entered[cell.Col][cell.Row];
        if (!stamped)
            StampTool(cell.Col, cell.Row);
        stamped = true;
    }
    if (!entered)
        return;
    ShowCell(FSelected.Col, FSelected.Row);
    RecordStroke();
}

void TFormMapEdit::RecordStroke()
{
    TStroke &stroke = *FStroke;
    stroke.Recorded =
        stroke.Recorded ? FHistory.RecordAgain(stroke.Before, FDocument) : FHistory.Record(stroke.Before, FDocument);
}
