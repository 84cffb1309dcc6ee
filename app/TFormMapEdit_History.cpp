// The window's keyboard shortcuts, and the undo history of the document they walk.

#include "TFormMapEdit.h"

#include <QAction>
#include <QKeySequence>

namespace {

// Window shortcuts answer whichever control has the focus, and never while a dialog or a
// message box is the active window. They sit in no menu, so the menus stay as they are.
QAction *CreateShortcut(QWidget *window, const char *name, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(window);
    action->setObjectName(QLatin1StringView(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

} // namespace

void TFormMapEdit::CreateShortcuts()
{
    ActionUndo = CreateShortcut(this, "ActionUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    ActionRedo = CreateShortcut(this, "ActionRedo", {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ActionMirror = CreateShortcut(this, "ActionMirror", {QKeySequence(Qt::CTRL | Qt::Key_M)});
    MCheckMap = CreateShortcut(this, "MCheckMap", {QKeySequence(Qt::Key_F7)});
    ActionPlayTest = CreateShortcut(this, "ActionPlayTest", {QKeySequence(Qt::Key_F5)});
    connect(ActionUndo, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionUndoExecute));
    connect(ActionRedo, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionRedoExecute));
    connect(ActionMirror, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionMirrorExecute));
    connect(MCheckMap, &QAction::triggered, this, Guarded(&TFormMapEdit::MCheckMapClick));
    connect(ActionPlayTest, &QAction::triggered, this, Guarded(&TFormMapEdit::ActionPlayTestExecute));
}

// Every command that edits the document copies it first and hands the copy here afterwards:
// a change becomes one step, an edit that changed nothing none.
void TFormMapEdit::RecordStep(const TMapDocument &before)
{
    FHistory.Record(before, FDocument);
}

// Only the document moves: tool, page, selection, status list and a waiting placement stay,
// as after a fill, and the next frame shows the result.
void TFormMapEdit::ActionUndoExecute()
{
    FHistory.Undo(FDocument);
}

void TFormMapEdit::ActionRedoExecute()
{
    FHistory.Redo(FDocument);
}
