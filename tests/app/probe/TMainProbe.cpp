/*
 * A probe that reports on stdout each message box and top-level main window as it is shown, then
 * closes it on the next event-loop turn, so a run reports and ends with no user. Boxes report
 * their text and are accepted. Windows report their name, maximized and mirrored state, whether
 * SIGXFSZ is ignored, and their style.
 */
#include "TMainProbe.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace
{

void Report(const QString &line)
{
    // Flushed at once, so a reading process sees each line even if this process ends abruptly.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// A write past the file-size limit must fail with EFBIG, not kill the editor with its work.
bool FileSizeSignalIgnored()
{
    struct sigaction current
    {};
    // A null new action makes sigaction only read the current handler.
    return sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

QObject *TMainProbe::create(const QString &, const QString &)
{
    // A filter on the application sees events for every object.
    QCoreApplication::instance()->installEventFilter(this);
    return this;
}

bool TMainProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    if (auto *box = qobject_cast<QMessageBox *>(watched)) {
        Report(QStringLiteral("box %1").arg(box->text()));
        // Deferred, so the box finishes showing before it is accepted. Returning false lets the
        // Show event go on.
        QTimer::singleShot(0, box, &QMessageBox::accept);
    } else if (auto *window = qobject_cast<QMainWindow *>(watched); window && window->isWindow()) {
        Report(QStringLiteral("window %1 maximized %2 mirrored %3 xfsz-ignored %4 style %5")
                   .arg(window->objectName())
                   .arg(window->isMaximized())
                   .arg(window->layoutDirection() == Qt::RightToLeft)
                   .arg(FileSizeSignalIgnored())
                   .arg(window->style()->name()));
        QTimer::singleShot(0, window, &QWidget::close);
    }
    return false;
}
