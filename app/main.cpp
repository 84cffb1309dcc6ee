#include "FileSizeSignal.h"
#include "TFormMapEdit.h"
#include "TMapEditApplication.h"
#include "TQtDialogs.h"

#include <QStringList>
#include <QtGlobal>

namespace {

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

// Frames reach the display as a few small changed rectangles, up to sixty times a second.
// Through X shared memory, Qt waits for the server to finish reading what it last showed
// before painting there again: a round trip between two threads on every frame in which
// something moves. Sending those few kilobytes down the connection costs less, on both
// sides; the server keeps a copy of the window, so uncovering it sends nothing.
void SendFramesOverTheConnection()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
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
