#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

// mapctl as a level designer's script runs it: a separate process, judged by its exit
// status and what it prints.
struct TMapctlRun
{
    int Status = -1; ///< -1 when it crashed or did not finish
    QByteArray Out;
    std::string Err;
};

/// What mapctl prints on standard error for a usage mistake of `command`: the mistake on one
/// line, then where its help is.
inline std::string UsageMessage(const std::string &command, const std::string &mistake)
{
    return "mapctl: " + mistake + "\ntry 'mapctl " + command + " --help'\n";
}

/// What a started mapctl did, once it finished (within a minute).
inline TMapctlRun Finished(QProcess &process)
{
    process.waitForFinished(60000);
    TMapctlRun run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = process.readAllStandardOutput();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

inline TMapctlRun RunMapctl(const QStringList &args, const QString &workingDirectory = {},
                            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(MAPCTL_PATH), args);
    return Finished(process);
}

/// mapctl run under a file-size limit of `kib` KiB (ulimit -f), as SIGXFSZ would otherwise
/// show as a crash.
inline TMapctlRun RunMapctlWithFileLimit(int kib, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("ulimit -f %1; exec \"$0\" \"$@\"").arg(kib),
                              QStringLiteral(MAPCTL_PATH)} +
                      args);
    return Finished(process);
}

/// mapctl run in `folder`, where a test keeps what it writes.
inline TMapctlRun Mapctl(const std::filesystem::path &folder, const QStringList &args)
{
    return RunMapctl(args, QString::fromStdString(folder.string()));
}
