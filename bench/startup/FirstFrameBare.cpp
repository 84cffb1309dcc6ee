// The floor of start-up: a bare Qt Widgets program that shows a maximised main window with one
// menu, and ends once that window has been painted.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("文件(&F)"))->addAction(QStringLiteral("关闭(&C)"));
    TFirstPaintExit exit([] { return true; });
    window.installEventFilter(&exit);
    window.showMaximized();
    return QApplication::exec();
}
