#include "TMapEditApplication.h"

#include "ExceptionBox.h"

TMapEditApplication::TMapEditApplication(int &argc, char **argv, TDialogs &dialogs)
    : QApplication(argc, argv), FDialogs(dialogs)
{
}

bool TMapEditApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException(FDialogs, activeWindow());
    }
    return false;
}
