#include "TQtDialogs.h"

#include "EditorTexts.h"

#include <QMessageBox>

QString TQtDialogs::RunFileDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile in both directions: a typed name that does not exist is accepted, and the load
    // command reports it itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(MapFileFilter());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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
