#include "GuiApplication.h"

using namespace Qt::Literals::StringLiterals;

namespace
{
QtMessageHandler PreviousMessageHandler = nullptr;

// Drops the one line Qt prints while starting a GUI when XDG_RUNTIME_DIR is unset: a
// picture drawn offscreen never uses the runtime directory, and the line would only alarm.
void QuietAboutRuntimeDir(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"_s))
        return;
    PreviousMessageHandler(type, context, message);
}
} // namespace

std::unique_ptr<QGuiApplication> MakeGuiApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mapctl";
    static char *argv[] = {name, nullptr};
    PreviousMessageHandler = qInstallMessageHandler(QuietAboutRuntimeDir);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(PreviousMessageHandler);
    return application;
}
