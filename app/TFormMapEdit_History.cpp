// The undo history of the document.

#include "TFormMapEdit.h"

// Every command that edits the document copies it first and hands the copy here afterwards:
// a change becomes one step, an edit that changed nothing none. Any other step ends a stroke.
void TFormMapEdit::RecordStep(const TMapDocument &before)
{
    FStroke.reset();
    FHistory.Record(before, FDocument);
}

// Only the document moves: tool, page, selection and a waiting placement stay, as after a
// fill; the status list shows what the selected cell holds now, and the next frame the rest.
void TFormMapEdit::ActionUndoExecute()
{
    FStroke.reset();
    if (FHistory.Undo(FDocument))
        ShowSelectedCell();
}

void TFormMapEdit::ActionRedoExecute()
{
    FStroke.reset();
    if (FHistory.Redo(FDocument))
        ShowSelectedCell();
}
