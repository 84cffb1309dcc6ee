#pragma once

#include <QString>

class QWidget;
class TDialogs;

/// The text of the error box: the message, with "." appended when its last character sorts
/// after ".".
QString ErrorText(const QString &message);

/// Shows the exception being handled in an error box. Call only from within a catch block.
void ShowCurrentException(TDialogs &dialogs, QWidget *parent);
