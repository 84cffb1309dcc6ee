#pragma once

#include <QApplication>
#include <QTranslator>

class TDialogs;

/// The application object. An exception that leaves an event handler never reaches Qt: it
/// is shown in an error box and the event loop goes on. The window's own handlers catch at
/// their edge already; this is the net for everything else.
class TMapEditApplication : public QApplication
{
    Q_OBJECT

public:
    TMapEditApplication(int &argc, char **argv, TDialogs &dialogs);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    TDialogs &FDialogs;
    QTranslator FQtTexts;
};
