// Mirrored editing: while a mirror mode is on, a press also edits the counterpart cell, and the
// tool preview shows there too.

#include "TFormMapEdit.h"

#include "TPageControl.h"
#include "TToolButton.h"

namespace
{

TMirrorMode NextMirrorMode(TMirrorMode mode)
{
    if (!mode)
        return TSymmetry::LeftRight;
    switch (*mode) {
    case TSymmetry::LeftRight:
        return TSymmetry::TopBottom;
    case TSymmetry::TopBottom:
        return TSymmetry::Point;
    case TSymmetry::Point:
        break;
    }
    return std::nullopt;
}

// A cell's counterpart under the mode; with the mode off, the cell itself.
TCellPos MirroredCell(TMirrorMode mode, int col, int row)
{
    return mode ? SymmetricCell(*mode, col, row) : TCellPos{col, row};
}

} // namespace

void TFormMapEdit::ActionMirrorExecute()
{
    FMirrorMode = NextMirrorMode(FMirrorMode);
    UpdateModeText();
}

// The pressed cell first, then its counterpart; a cell that is its own mirror gets the tool once.
void TFormMapEdit::StampTool(int col, int row)
{
    const int page = PageControl1->currentIndex();
    FDocument.ApplyTool(col, row, page, FCurrentButton->Tag);
    const TCellPos mirror = MirroredCell(FMirrorMode, col, row);
    if (mirror != TCellPos{col, row})
        FDocument.ApplyTool(mirror.Col, mirror.Row, page, FCurrentButton->Tag);
}

// The waiting player goes to the pressed cell; with a mode on, the other player to its mirror.
void TFormMapEdit::PlaceWaitingPlayer(int col, int row)
{
    FDocument.SetPlayerStart(FPlayerIndex, col, row);
    if (!FMirrorMode)
        return;
    const TCellPos mirror = SymmetricCell(*FMirrorMode, col, row);
    FDocument.SetPlayerStart(1 - FPlayerIndex, mirror.Col, mirror.Row);
}

// Where the preview is drawn a second time: the hovered cell's mirror, in pixels. None with the
// mode off or when the hovered cell is its own mirror.
std::optional<QPoint> TFormMapEdit::MirroredHover() const
{
    const int col = FHover.x() / CellSize;
    const int row = FHover.y() / CellSize;
    const TCellPos mirror = MirroredCell(FMirrorMode, col, row);
    if (mirror == TCellPos{col, row})
        return std::nullopt;
    return QPoint(mirror.Col * CellSize, mirror.Row * CellSize);
}
