// Editing and examining cells with the mouse, placing the players, filling the ground.

#include "TFormMapEdit.h"

#include "TPageControl.h"
#include "TToolButton.h"

#include <QListWidget>

// Division truncates toward zero, so a captured position a little left of or above the
// surface still lands in column or row 0.
void TFormMapEdit::DXDrawMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    FHover = QPoint(X / CellSize * CellSize, Y / CellSize * CellSize);
    FMouse = QPoint(X, Y);
    if (FStroke)
        ContinueStroke(X, Y);
}

void TFormMapEdit::DXDrawMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int X, int Y)
{
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    if (ChooseSuggestionAt(button, {X, Y}))
        return;
    const int col = X / CellSize;
    const int row = Y / CellSize;
    if (!TMapDocument::InGrid(col, row))
        return;
    const TMapDocument before = FDocument;
    if (FCurrentButton)
        StampTool(col, row);
    FSelected = {col, row};
    ShowCell(col, row);
    if (FSettingPlayer) {
        FSettingPlayer = false;
        PlaceWaitingPlayer(col, row);
    }
    if (StartsStroke(button))
        BeginStroke(before, X, Y);
    else
        RecordStep(before);
}

void TFormMapEdit::ShowCell(int col, int row)
{
    const TMapCell &cell = FDocument.FMap[col][row];
    ListBox1->clear();
    ListBox1->addItem(QStringLiteral("地表索引 %1 ").arg(cell.GroundIndex));
    ListBox1->addItem(QStringLiteral("对象索引 %1 ").arg(cell.ObjectIndex));
    ListBox1->addItem(QStringLiteral("能被移动 %1 ").arg(cell.CanMove));
    ListBox1->addItem(QStringLiteral("能被摧毁 %1 ").arg(cell.CanDestroy));
}

// The list stays empty until a press first shows a cell in it.
void TFormMapEdit::ShowSelectedCell()
{
    if (ListBox1->count() > 0)
        ShowCell(FSelected.Col, FSelected.Row);
}

void TFormMapEdit::BeginSetPlayer(int player)
{
    FCurrentButton = nullptr;
    FSettingPlayer = true;
    FPlayerIndex = player;
}

void TFormMapEdit::btnSetPlayer1Click()
{
    BeginSetPlayer(0);
}

void TFormMapEdit::btnSetPlayer2Click()
{
    BeginSetPlayer(1);
}

void TFormMapEdit::btnFullTileClick()
{
    if (!FCurrentButton)
        return;
    const TMapDocument before = FDocument;
    FDocument.FillGround(FCurrentButton->Tag, PagePatternCount(GroundPage));
    RecordStep(before);
}
