#pragma once

#include "TDialogs.h"

#include <QFileDialog>

/// The dialogs on screen: QFileDialog and QMessageBox.
class TQtDialogs : public TDialogs
{
public:
    QString GetOpenFileName(QWidget *parent) override;
    QString GetSaveFileName(QWidget *parent) override;
    QString GetSaveReplayName(QWidget *parent) override;
    void Information(QWidget *parent, const QString &text) override;
    void Report(QWidget *parent, const QString &text, const QString &details) override;
    bool Question(QWidget *parent, const QString &text) override;
    void Critical(QWidget *parent, const QString &text) override;
    void About(QWidget *parent, const QString &title, const QString &text) override;

private:
    /// `dialog` set up for its files, and the chosen path; empty when cancelled.
    QString RunFileDialog(QFileDialog &dialog, QWidget *parent);
    QString RunMapDialog(QWidget *parent, QFileDialog::AcceptMode mode);

    /// Where the last confirmed file dialog was; the next one opens there.
    QString FFolder;
};
