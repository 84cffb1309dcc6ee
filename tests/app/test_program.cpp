// The program itself, started as a user starts it: a process with a real command line,
// watched from inside by a probe plugin that reports each box and the window as they show,
// and closes them.

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace
{

/// What the program showed, one line each, in order, joined by "|"; the program must end
/// by itself.
std::string RunEditor(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(PROBE_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("mapeditprobe"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MAPEDIT_PATH), arguments);
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished);
    if (!finished)
        process.kill();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput())
        .trimmed()
        .replace(QLatin1Char('\n'), QLatin1Char('|'))
        .toStdString();
}

// Qt's own options count as the first argument too: they show the box and change nothing
// else, neither the window's direction and style nor the platform. The program also ignores
// the file-size signal from its first moment, so a save past the limit is an error box.
TEST(Program, AnyFirstArgumentShowsTheProgramPathBeforeTheMaximisedWindow)
{
    const std::string window = RunEditor({});
    ASSERT_TRUE(window.starts_with("window FormMapEdit maximized 1 mirrored 0 xfsz-ignored 1 style ")) << window;
    ASSERT_EQ(window.find('|'), std::string::npos) << window;
    const std::string box = "box " + QFileInfo(QStringLiteral(MAPEDIT_PATH)).absoluteFilePath().toStdString();

    const struct
    {
        QStringList arguments;
        bool box;
    } cases[] = {
        {{QString()}, false},
        {{QStringLiteral("/maps/a.map")}, true},
        {{QStringLiteral("-reverse")}, true},
        {{QStringLiteral("-style"), QStringLiteral("windows")}, true},
        {{QStringLiteral("-platform"), QStringLiteral("xcb")}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(RunEditor(c.arguments), c.box ? box + "|" + window : window);
    }
}

} // namespace
