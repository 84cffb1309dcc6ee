// The frame drawn on every tick of the frame timer.

#include "TFormMapEdit.h"

#include "TDXDraw.h"

void TFormMapEdit::DXTimerTimer(int)
{
    if (!DXDraw->CanDraw())
        return;
    DrawMap();
    DXDraw->Flip();
}

void TFormMapEdit::DrawMap()
{
    DXDraw->Fill(0);
}
