#include "TQtDialogs.h"

#include "EditorTexts.h"

#include <QFileInfo>
#include <QMessageBox>

// Both dialogs open in the folder of the last file chosen in either, as a user expects after
// saving a map and going to load one; the first opens in the current directory.
QString TQtDialogs::RunFileDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile in both directions: a typed name that does not exist is accepted, and the load
    // command reports it itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(MapFileFilter());
    if (!FFolder.isEmpty())
        dialog.setDirectory(FFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    FFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString TQtDialogs::GetOpenFileName(QWidget *parent)
{
    return RunFileDialog(parent, QFileDialog::AcceptOpen);
}

QString TQtDialogs::GetSaveFileName(QWidget *parent)
{
    return RunFileDialog(parent, QFileDialog::AcceptSave);
}

void TQtDialogs::Information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, EditorCaption(), text);
}

void TQtDialogs::Critical(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, EditorCaption(), text);
}

void TQtDialogs::About(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::about(parent, title, text);
}
