// Mirrored editing: while a mirror mode is on, a press also edits the counterpart cell, and the
// tool preview shows there too.

#include "TFormMapEdit.h"

#include "TPageControl.h"
#include "TToolButton.h"

namespace {

TMirrorMode NextMirrorMode(TMirrorMode mode)
{
    switch (mode) {
    case TMirrorMode::Off:
        return TMirrorMode::LeftRight;
    case TMirrorMode::LeftRight:
        return TMirrorMode::TopBottom;
    case TMirrorMode::TopBottom:
        return TMirrorMode::Point;
    case TMirrorMode::Point:
        break;
    }
    return TMirrorMode::Off;
}

} // namespace

void TFormMapEdit::ActionMirrorExecute()
{
    FMirrorMode = NextMirrorMode(FMirrorMode);
}

// The pressed cell first, then its counterpart; a cell that is its own mirror gets the tool once.
void TFormMapEdit::StampTool(int col, int row)
{
    const int page = PageControl1->currentIndex();
    FDocument.ApplyTool(col, row, page, FCurrentButton->Tag);
    const TCellPos mirror = MirrorCell(FMirrorMode, col, row);
    if (mirror != TCellPos{col, row})
        FDocument.ApplyTool(mirror.Col, mirror.Row, page, FCurrentButton->Tag);
}

// The waiting player goes to the pressed cell; with a mode on, the other player to its mirror.
void TFormMapEdit::PlaceWaitingPlayer(int col, int row)
{
    FDocument.SetPlayerStart(FPlayerIndex, col, row);
    if (FMirrorMode == TMirrorMode::Off)
        return;
    const TCellPos mirror = MirrorCell(FMirrorMode, col, row);
    FDocument.SetPlayerStart(1 - FPlayerIndex, mirror.Col, mirror.Row);
}

// Where the preview is drawn a second time: the hovered cell's mirror, in pixels. None with the
// mode off or when the hovered cell is its own mirror.
std::optional<QPoint> TFormMapEdit::MirroredHover() const
{
    const int col = FHoverX / CellSize;
    const int row = FHoverY / CellSize;
    const TCellPos mirror = MirrorCell(FMirrorMode, col, row);
    if (mirror == TCellPos{col, row})
        return std::nullopt;
    return QPoint(mirror.Col * CellSize, mirror.Row * CellSize);
}
