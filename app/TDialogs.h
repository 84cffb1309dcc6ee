#pragma once

#include <QString>

class QIcon;
class QWidget;

/// The modal dialogs the editor runs. The window and the application call them through this
/// seam, so tests can answer them without a person at the screen.
class TDialogs
{
public:
    virtual ~TDialogs() = default;

    /// The full path of the map to open; empty when cancelled. The name need not exist.
    virtual QString GetOpenFileName(QWidget *parent) = 0;
    /// The full path chosen to save to; empty when cancelled. No overwrite question.
    virtual QString GetSaveFileName(QWidget *parent) = 0;
    /// The full path to save a play-test round's replay to ("保存回放", an animated PNG);
    /// empty when cancelled. No overwrite question: the play window asks, naming the key
    /// script beside the picture as well.
    virtual QString GetSaveReplayName(QWidget *parent) = 0;
    /// A box with one text and an OK button; returns when it is closed.
    virtual void Information(QWidget *parent, const QString &text) = 0;
    /// A box with one text and an OK button, and `details` behind its details button when
    /// not empty; returns when it is closed.
    virtual void Report(QWidget *parent, const QString &text, const QString &details) = 0;
    /// A box with one text and Yes and No buttons; true when Yes was chosen.
    virtual bool Question(QWidget *parent, const QString &text) = 0;
    /// An error box with one text and an OK button; returns when it is closed.
    virtual void Critical(QWidget *parent, const QString &text) = 0;
    /// The About box: a title, a rich text and the program's icon.
    virtual void About(QWidget *parent, const QString &title, const QString &text) = 0;
};
