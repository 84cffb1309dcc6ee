#include "TQtDialogs.h"

#include "EditorTexts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace
{

// The file dialog's own size passes a small screen at a large display scale (600 x 412 on the
// 512 x 384 of a 1024 x 768 screen at scale 2), hiding its buttons and file type below the
// screen's edge. It is kept inside the available area, with room for a frame like the
// parent window's, which the dialog is about to get from the same window manager.
void FitOnScreen(QDialog &dialog, const QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QSize room = screen->availableGeometry().size();
    if (parent) {
        const QWidget *window = parent->window();
        room -= window->frameGeometry().size() - window->geometry().size();
    }
    dialog.resize(dialog.size().boundedTo(room));
}

} // namespace

// Every dialog opens in the folder of the last file chosen in any, as a user expects after
// saving a map and going to load one; the first opens in the current directory.
QString TQtDialogs::RunFileDialog(QFileDialog &dialog, QWidget *parent)
{
    if (!FFolder.isEmpty())
        dialog.setDirectory(FFolder);
    FitOnScreen(dialog, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    FFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString TQtDialogs::RunMapDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // AnyFile in both directions: a typed name that does not exist is accepted, and the load
    // command reports it itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(MapFileFilter());
    return RunFileDialog(dialog, parent);
}

QString TQtDialogs::GetOpenFileName(QWidget *parent)
{
    return RunMapDialog(parent, QFileDialog::AcceptOpen);
}

QString TQtDialogs::GetSaveFileName(QWidget *parent)
{
    return RunMapDialog(parent, QFileDialog::AcceptSave);
}

// A name typed without ".png" gets it, so the picture opens as one and its key script is
// named beside it.
QString TQtDialogs::GetSaveReplayName(QWidget *parent)
{
    QFileDialog dialog(parent, ReplayDialogTitle());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(ReplayFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return RunFileDialog(dialog, parent);
}

void TQtDialogs::Information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, EditorCaption(), text);
}

void TQtDialogs::Report(QWidget *parent, const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::Information, EditorCaption(), text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

bool TQtDialogs::Question(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, EditorCaption(), text) == QMessageBox::Yes;
}

void TQtDialogs::Critical(QWidget *parent, const QString &text)
{
    QMessageBox::critical(parent, EditorCaption(), text);
}

void TQtDialogs::About(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::about(parent, title, text);
}
