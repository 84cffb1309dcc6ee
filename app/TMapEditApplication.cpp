#include "TMapEditApplication.h"

#include "ExceptionBox.h"

#include <QLibraryInfo>

TMapEditApplication::TMapEditApplication(int &argc, char **argv, TDialogs &dialogs)
    : QApplication(argc, argv), FDialogs(dialogs)
{
    // The whole interface is Simplified Chinese, so Qt's own dialogs speak it too (when the
    // system carries Qt's translations; otherwise they stay in English).
    if (FQtTexts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&FQtTexts);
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
