#include "FileSizeSignal.h"
#include "FrameTransfer.h"
#include "TFormMapEdit.h"
#include "TMapEditApplication.h"
#include "TQtDialogs.h"

#include <QStringList>

namespace
{

// Every argument is the editor's, read as typed: Qt's own options (-reverse, -style, ...)
// would otherwise be taken out of argv by the application object and act on the window
// instead of showing the program-path box as any other first argument does.
QStringList CommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char **argv)
{
    IgnoreFileSizeSignal();
    SendFramesOverTheConnection();
    const QStringList arguments = CommandLine(argc, argv);
    int programOnly = 1;
    TQtDialogs dialogs;
    TMapEditApplication application(programOnly, argv, dialogs);
    TFormMapEdit FormMapEdit(dialogs, arguments);
    FormMapEdit.showMaximized();
    return TMapEditApplication::exec();
}
