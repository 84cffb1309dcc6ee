// A map file dropped on the window from a file manager opens as if chosen in the open dialog.

#include "TFormMapEdit.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

// The first file of several. None while a dialog or message box is open: the map under it is
// the one the box is about.
QString TFormMapEdit::DroppedMap(const QMimeData *data) const
{
    if (QApplication::activeModalWidget() || !data)
        return {};
    // Each urls() call parses the drag's data again, and a drag asks on every move.
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return {};
    const QUrl &first = urls.constFirst();
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

void TFormMapEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedMap(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormMapEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!DroppedMap(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

// The load may show a message box: it runs once the drop is over, so the file manager that
// started the drag is not kept waiting for the box to close. The file manager stays the
// active window, and frames are drawn only while the editor is: one frame shows the map.
void TFormMapEdit::dropEvent(QDropEvent *event)
{
    const QString path = DroppedMap(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path] {
        Guarded (&TFormMapEdit::LoadMap)(path);
        Guarded (&TFormMapEdit::DrawFrame)();
    });
}
