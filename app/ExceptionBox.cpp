/*
 * Words the exception currently being handled as an error box.
 */
#include "ExceptionBox.h"

#include "TDialogs.h"

#include <exception>

QString ErrorText(const QString &message)
{
    // The last character is compared by code unit. "disk full" gains "."; "done." and "ok!" stay
    // as they are.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowCurrentException(TDialogs &dialogs, QWidget *parent)
{
    QString message;
    try {
        // Rethrows the handled exception so that its type can be matched below.
        throw;
    } catch (const std::exception &error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    dialogs.Critical(parent, ErrorText(message));
}
