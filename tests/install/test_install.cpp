// The installed tree as a desktop sees it: installed into a temporary DESTDIR with
// `cmake --install`, then checked with the desktop's own tools, the ones a Debian system
// runs on it (desktop-file-validate, appstreamcli, update-mime-database, xdg-mime) and the
// thumbnailer's command line as a file manager runs it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Reverse-domain id that appears in the desktop entry, metainfo and app icon file names.
const QString AppId = QStringLiteral("org.mapedit.MapEdit");
const QString MapType = QStringLiteral("application/x-mapedit-map");
// Every hicolor size directory the install must fill, for both the app icon and the map type icon.
const int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct TRun
{
    int Status = -1; ///< -1 when it crashed or did not finish
    QString Out;
    QString Err;
};

TRun RunProgram(const QString &program, const QStringList &args,
                const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    // Waits up to 60 s. The exit code counts only on a normal exit, and any other ending gives
    // Status -1. Both output streams are read after the wait so the checks can print them.
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    process.waitForFinished(60000);
    TRun run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// "Key=value" lines of a desktop-style file, in the group they appear in.
QString KeyOf(const QString &file, const QString &key)
{
    // Returns the value from the first line anywhere in the file that starts with key=, with no
    // regard to groups. It returns an empty string if the file cannot be read or has no such line.
    // The '=' in the prefix keeps "Name" from matching "Name[en]=" lines.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

class InstalledTree : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs cmake --install into a fresh temporary DESTDIR with prefix /usr, so the files land
        // in Destdir/usr. This runs once per suite, and Thumbnailer inherits it, so that suite
        // gets its own install. A failed install is not asserted here; its result and log are kept
        // so that every test fails in SetUp and shows why.
        Destdir = std::make_unique<QTemporaryDir>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), Destdir->path());
        const TRun install = RunProgram(QStringLiteral(CMAKE_COMMAND),
                                        {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                         QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                        env);
        InstallLog = install.Out + install.Err;
        Installed = install.Status == 0;
    }

    // Removes the temporary tree, and every installed file with it, when the suite ends.
    static void TearDownTestSuite() { Destdir.reset(); }

    void SetUp() override { ASSERT_TRUE(Installed) << InstallLog.toStdString(); }

    // Turns a path under the /usr prefix into the place where the install put it inside DESTDIR.
    static QString Path(const QString &relative) { return Destdir->path() + QStringLiteral("/usr/") + relative; }

    static QString Share(const QString &relative) { return Path(QStringLiteral("share/") + relative); }

    // What a file manager's session would have: the installed data before the system's,
    // and no desktop named, so xdg-mime asks the shared MIME database itself.
    static QProcessEnvironment DesktopEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The installed share comes before the system's, so the rebuilt MIME database and the
        // installed thumbnailer entry take precedence over what is already on the machine.
        // XDG_DATA_HOME points into the temporary tree so the user's own data is never read.
        env.insert(QStringLiteral("XDG_DATA_DIRS"), Path(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), Destdir->path() + QStringLiteral("/home-data"));
        for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // The installed bin comes first, so the mapctl named by the thumbnailer resolves to the
        // freshly installed program.
        env.insert(QStringLiteral("PATH"), Path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
        return env;
    }

    // Shared by all tests of a suite: created in SetUpTestSuite and reset in TearDownTestSuite.
    static inline std::unique_ptr<QTemporaryDir> Destdir;
    static inline bool Installed = false;
    static inline QString InstallLog;
};

TEST_F(InstalledTree, HoldsTheProgramsAndEveryDesktopFile)
{
    for (const QString &program : {QStringLiteral("bin/mapedit"), QStringLiteral("bin/mapctl")}) {
        const QFileInfo info(Path(program));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program.toStdString();
    }
    const QStringList files = {
        QStringLiteral("applications/%1.desktop").arg(AppId),
        QStringLiteral("metainfo/%1.metainfo.xml").arg(AppId),
        QStringLiteral("mime/packages/mapedit.xml"),
        QStringLiteral("thumbnailers/mapedit.thumbnailer"),
        QStringLiteral("doc/mapedit/copyright"),
    };
    for (const QString &file : files)
        EXPECT_TRUE(QFileInfo(Share(file)).isFile()) << file.toStdString();
}

TEST_F(InstalledTree, IconsHaveExactlyTheirThemeSizes)
{
    // The MIME icon name is the type with '/' turned into '-'.
    const QString mimeIcon = QString(MapType).replace(QLatin1Char('/'), QLatin1Char('-'));
    const QStringList icons = {QStringLiteral("apps/%1.png").arg(AppId),
                               QStringLiteral("mimetypes/%1.png").arg(mimeIcon)};
    for (const int size : IconSizes)
        for (const QString &icon : icons) {
            const QString file = Share(QStringLiteral("icons/hicolor/%1x%1/%2").arg(size).arg(icon));
            SCOPED_TRACE(file.toStdString());
            const QImage image(file);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            // Desktops put the icons on their own backgrounds: the corners stay see-through.
            EXPECT_TRUE(image.hasAlphaChannel());
            // Only the top-left pixel is checked, and it must be fully transparent.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        }
}

TEST_F(InstalledTree, DesktopEntryIsValidAndStartsTheEditorWithoutAFile)
{
    const QString entry = Share(QStringLiteral("applications/%1.desktop").arg(AppId));
    // Both a zero exit status and the absence of "error" in the output are required, so warnings
    // pass but errors do not.
    const TRun validate = RunProgram(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.Status, 0) << validate.Out.toStdString() << validate.Err.toStdString();
    EXPECT_FALSE(validate.Out.contains(QLatin1String("error"))) << validate.Out.toStdString();

    EXPECT_EQ(KeyOf(entry, QStringLiteral("Name")), QStringLiteral("地图编辑器"));
    EXPECT_FALSE(KeyOf(entry, QStringLiteral("Name[en]")).isEmpty());
    EXPECT_FALSE(KeyOf(entry, QStringLiteral("Comment")).isEmpty());
    // The editor ignores files given to it, so the entry offers none and claims no type.
    EXPECT_EQ(KeyOf(entry, QStringLiteral("Exec")), QStringLiteral("mapedit"));
    EXPECT_TRUE(KeyOf(entry, QStringLiteral("MimeType")).isEmpty());
    // The Icon value is a theme name, looked up here only in the installed 48x48 apps directory.
    const QString icon = KeyOf(entry, QStringLiteral("Icon"));
    EXPECT_TRUE(QFileInfo::exists(Share(QStringLiteral("icons/hicolor/48x48/apps/%1.png").arg(icon))))
        << icon.toStdString();
}

TEST_F(InstalledTree, MetainfoIsValidAndLaunchesTheDesktopEntry)
{
    const QString metainfo = Share(QStringLiteral("metainfo/%1.metainfo.xml").arg(AppId));
    // --no-net keeps appstreamcli from checking URLs over the network.
    const TRun validate =
        RunProgram(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(validate.Status, 0) << validate.Out.toStdString() << validate.Err.toStdString();

    QFile in(metainfo);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString launchable = QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(AppId);
    // Compared as exact text, so the element must appear with this attribute spelling and no
    // whitespace inside.
    EXPECT_TRUE(QString::fromUtf8(in.readAll()).contains(launchable));
}

// After the database is rebuilt on the installed tree, files named as the editor writes
// them are maps; the same name in other letter cases is not claimed.
TEST_F(InstalledTree, MapFilesAreKnownByTheirExactExtension)
{
    // Rebuilds the MIME cache inside the installed share/mime. xdg-mime, which gets that directory
    // first in XDG_DATA_DIRS, then sees the installed map type.
    const TRun update = RunProgram(QStringLiteral("update-mime-database"), {Share(QStringLiteral("mime"))});
    ASSERT_EQ(update.Status, 0) << update.Err.toStdString();

    struct TCase
    {
        const char *Name;
        bool IsMap;
    };
    // All four files are copies of the same example, so only the name decides. An exact ".Map"
    // ending is a map, while other letter cases and a trailing ".bak" are not.
    const TCase cases[] = {{"town.Map", true}, {"town.map", false}, {"TOWN.MAP", false}, {"town.Map.bak", false}};
    const QTemporaryDir files;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = files.filePath(QString::fromLatin1(c.Name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(EXAMPLES_DIR "/town.Map"), file));
        const TRun query =
            RunProgram(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("filetype"), file},
                       DesktopEnvironment());
        ASSERT_EQ(query.Status, 0) << query.Err.toStdString();
        // Any type other than the map type, after the newline is trimmed, counts as not a map.
        EXPECT_EQ(query.Out.trimmed() == MapType, c.IsMap) << query.Out.toStdString();
    }
}

class Thumbnailer : public InstalledTree
{
protected:
    // The thumbnailer's Exec line with its fields filled in, as a file manager runs it.
    static TRun RunThumbnailer(const QString &input, const QString &output, int size)
    {
        const QString entry = Share(QStringLiteral("thumbnailers/mapedit.thumbnailer"));
        // Exec is split on spaces with no quoting. Then %i, %o and %s are replaced inside each
        // piece with the input file, the output file and the size.
        QStringList args = KeyOf(entry, QStringLiteral("Exec")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Without an Exec line, the default TRun comes back, with Status -1.
        if (args.isEmpty())
            return {};
        for (QString &arg : args)
            arg.replace(QLatin1String("%i"), input)
                .replace(QLatin1String("%o"), output)
                .replace(QLatin1String("%s"), QString::number(size));
        const QProcessEnvironment env = DesktopEnvironment();
        const QStringList path = env.value(QStringLiteral("PATH")).split(QLatin1Char(':'));
        // The program is looked up on the desktop PATH, so the installed bin is tried first.
        const QString program = QStandardPaths::findExecutable(args.takeFirst(), path);
        return RunProgram(program, args, env);
    }

    // A fresh folder for each test, holding thumbnails and bad inputs, removed with the fixture.
    QTemporaryDir Out;
};

TEST_F(Thumbnailer, ClaimsMapFilesAndRunsTheInstalledMapctl)
{
    const QString entry = Share(QStringLiteral("thumbnailers/mapedit.thumbnailer"));
    // The type list ends with ';' as desktop-style list keys do, and TryExec names a program that
    // must be found on PATH.
    EXPECT_EQ(KeyOf(entry, QStringLiteral("MimeType")), MapType + QLatin1Char(';'));
    EXPECT_EQ(KeyOf(entry, QStringLiteral("TryExec")), QStringLiteral("mapctl"));
}

TEST_F(Thumbnailer, DrawsTheFieldNoLargerThanAsked)
{
    for (const int size : {32, 128, 256}) {
        SCOPED_TRACE(size);
        // File managers hand over a temporary name of their own choosing, not always ".png".
        const QString picture = Out.filePath(QStringLiteral("thumbnail-%1").arg(size));
        const TRun run = RunThumbnailer(QStringLiteral(EXAMPLES_DIR "/town.Map"), picture, size);
        ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
        const QImage image(picture, "PNG");
        ASSERT_FALSE(image.isNull());
        // The 600 x 520 field keeps its shape: as wide as asked, a little less high.
        EXPECT_EQ(image.width(), size);
        // For 128 the height comes out at about 110.9, and it must be within one pixel of that.
        EXPECT_NEAR(image.height(), size * 520.0 / 600.0, 1.0);
    }
}

TEST_F(Thumbnailer, FailsWithoutAPictureOnAFileThatIsNoMap)
{
    QFile bad(Out.filePath(QStringLiteral("bad.Map")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Bytes that cannot be inflated, so mapctl must reject the file by its content, since its name
    // ends in .Map.
    bad.write("not a zlib stream at all");
    bad.close();
    // A garbage file and a file that does not exist must each end with a nonzero status other than
    // -1, a normal error exit rather than a crash or a hang. Neither may leave a picture behind.
    for (const QString &input : {bad.fileName(), Out.filePath(QStringLiteral("missing.Map"))}) {
        SCOPED_TRACE(input.toStdString());
        const QString picture = Out.filePath(QStringLiteral("thumbnail.png"));
        const TRun run = RunThumbnailer(input, picture, 128);
        EXPECT_NE(run.Status, 0);
        EXPECT_NE(run.Status, -1) << "crashed: " << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(picture));
    }
}

} // namespace
