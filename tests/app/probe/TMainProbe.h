#pragma once

#include <QGenericPlugin>

/// Loaded into the real editor program by Qt when QT_QPA_GENERIC_PLUGINS names it: watches
/// the program from inside while a test runs it with a command line. It writes one line
/// to standard output for every message box and for the main window as each first shows,
/// closes each, and so ends the program.
class TMainProbe : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "mapeditprobe.json")

public:
    QObject *create(const QString &key, const QString &options) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
