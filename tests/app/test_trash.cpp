// The Trash keeps what the editor would otherwise lose: a map a save replaces that this
// window did not load or save, and the map a close drops. Each test has its own data home.

#include "EditorFixture.h"

#include "../map/MapTestSupport.h"
#include "../map/TrashEntries.h"
#include "MapFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

using namespace maptest;
namespace fs = std::filesystem;

namespace
{

// One Trash entry as Entries reads it back: the file's name under Trash/files, its bytes, the
// decoded Path from its .trashinfo, and the DeletionDate string exactly as stored.
struct TTrashEntry
{
    // The file name inside Trash/files; the matching info file is this name plus ".trashinfo"
    // under Trash/info.
    std::string Name;
    Bytes Content;
    fs::path Original; ///< where a restore puts it
    // Kept as the raw string, so a test can check its form against a pattern.
    std::string DeletionDate;
};

// Each test gets its own map folder and its own data home, so the Trash it checks is
// DataHome/Trash and starts empty; the environment variable is put back in TearDown.
class TrashTest : public EditorTest
{
protected:
    // The folder every Save and Load in these tests uses; it is removed with the fixture.
    QTemporaryDir Maps;
    QTemporaryDir DataHome;
    // The data home in force before the test, written back in TearDown so later tests see it
    // again.
    QByteArray PreviousDataHome;

    void SetUp() override
    {
        ASSERT_TRUE(Maps.isValid());
        ASSERT_TRUE(DataHome.isValid());
        // The variable is changed before the base SetUp runs, so nothing done there sees the real
        // data home.
        PreviousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", DataHome.path().toUtf8());
        EditorTest::SetUp();
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", PreviousDataHome); }

    fs::path Folder() const { return Maps.path().toStdString(); }
    // The Trash lives under the data home with two subfolders: files for the kept maps and info
    // for one .trashinfo per map.
    fs::path TrashFolder() const { return fs::path(DataHome.path().toStdString()) / "Trash"; }

    // The faked save dialog answers with this path, and the menu action then saves. As the cases
    // below expect, "other.map" ends up written to other.Map and "town.v2" to town.Map.
    void Save(const char *name)
    {
        Dialogs.SaveAnswer = QString::fromStdString((Folder() / name).string());
        Form->MSaveMap->trigger();
    }
    // The faked open dialog answers with this path before the load action runs, as Save does for
    // saving.
    void Load(const char *name)
    {
        Dialogs.OpenAnswer = QString::fromStdString((Folder() / name).string());
        Form->MLoadMap->trigger();
    }

    /// A change of the map, as a user makes one.
    void Stamp(int x, int y)
    {
        // Picks the building tool and presses at pixel (x, y), so the map changes the way a click
        // would change it.
        ClickTool(QStringLiteral("building_1"));
        Press(x, y);
    }

    // Pairs every file in Trash/files with its info file. If the files folder is absent, as after
    // a remove_all, the result is empty. at throws when an info file lacks Path or DeletionDate,
    // so such an entry fails the test instead of being skipped.
    std::vector<TTrashEntry> Entries() const
    {
        std::vector<TTrashEntry> entries;
        if (!fs::is_directory(TrashFolder() / "files"))
            return entries;
        for (const auto &file : fs::directory_iterator(TrashFolder() / "files")) {
            const std::string name = file.path().filename().string();
            const auto fields = TrashInfoFields(TrashFolder() / "info" / (name + ".trashinfo"));
            entries.push_back(
                {name, ReadBytes(file.path()), PercentDecoded(fields.at("Path")), fields.at("DeletionDate")});
        }
        return entries;
    }
};

// A map with one building at (3, 3). The tests put these bytes in the files that already exist, so
// a restored copy can be told apart from anything the window saves.
const Bytes Other = BuildMapFile([] {
                        TMapDocument document;
                        document.PlaceBuilding(3, 3, 2);
                        return document;
                    }())
                        .Bytes;

// Restored as a file manager does, the replaced map is back where it was, byte for byte.
TEST_F(TrashTest, ASaveOverAMapThisWindowDidNotOpenKeepsItInTheTrash)
{
    const struct
    {
        const char *name;
        std::function<void()> run;
        const char *replaced; ///< the file whose copy is in the Trash; nullptr: nothing
    } cases[] = {
        {"another map, chosen in the dialog", [&] { Save("other.map"); }, "other.Map"},
        {"town.v2 next to town.Map", [&] { Save("town.v2"); }, "town.Map"},
        {"a new file", [&] { Save("new.map"); }, nullptr},
        {"the file just loaded",
         [&] {
             // The window loaded this very file, so saving over it keeps nothing.
             Load("mine.Map");
             Stamp(60, 60);
             Save("mine.map");
         },
         nullptr},
        {"the file saved before",
         [&] {
             Save("fresh.map");
             Stamp(60, 60);
             Save("fresh.map");
         },
         nullptr},
        {"the file loaded, through a link",
         [&] {
             // link.Map is a symbolic link to mine.Map. Saving to mine.map after loading through
             // the link writes the same file, so nothing goes to the Trash.
             Load("link.Map");
             Stamp(60, 60);
             Save("mine.map");
         },
         nullptr},
        {"the file saved before, changed on disk since",
         [&] {
             // The file is rewritten on disk between the two saves. The second save therefore
             // replaces bytes this window never wrote, and those bytes must be kept.
             Save("changed.map");
             WriteBytes(Folder() / "changed.Map", Other);
             Save("changed.map");
         },
         "changed.Map"},
        {"a replaced map restored from the Trash",
         [&] {
             // The first save puts town.Map in the Trash and the restore takes it back out. The
             // restored file is not what the window saved, so the second save keeps it again,
             // leaving one entry.
             Save("town.v2");
             RestoreFromTrash(TrashFolder(), "town.Map");
             Stamp(60, 60);
             Save("town.v2");
         },
         "town.Map"},
    };
    // Each case starts from an empty Trash, fresh copies of the three maps, a fresh link and a new
    // window, so no earlier case's load or save counts as this window's own.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(TrashFolder());
        for (const char *name : {"other.Map", "town.Map", "mine.Map"})
            WriteBytes(Folder() / name, Other);
        // create_symlink throws when the path already exists, so the previous case's link is
        // removed first.
        fs::remove(Folder() / "link.Map");
        fs::create_symlink("mine.Map", Folder() / "link.Map");
        Form = std::make_unique<TFormMapEdit>(Dialogs, QStringList{QStringLiteral("mapedit")});
        Form->show();
        // Only this case's messages are left for the check that no message mentions the Trash
        // (回收站).
        Dialogs.Informations.clear();

        c.run();
        EXPECT_TRUE(Dialogs.Criticals.isEmpty()) << Dialogs.Criticals.join(u'\n').toStdString();
        EXPECT_FALSE(Dialogs.Informations.join(u'\n').contains(u"回收站"));
        const std::vector<TTrashEntry> entries = Entries();
        if (!c.replaced) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        // Exactly one copy, named after the replaced file, whose info file points back to where
        // that file was.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Name, c.replaced);
        EXPECT_EQ(entries[0].Original, Folder() / c.replaced);
        // The date is local time without a zone, for example 2000-01-02T03:04:05.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                        .match(QString::fromStdString(entries[0].DeletionDate))
                        .hasMatch());
        // The replaced file now holds exactly what the window saved.
        EXPECT_EQ(ReadBytes(Folder() / c.replaced), BuildMapFile(Form->Document()).Bytes);
        // The saved file is deleted so the restore has a free place. RestoreFromTrash returns
        // where it wrote, which must be the original path, with the original bytes.
        fs::remove(Folder() / c.replaced);
        EXPECT_EQ(RestoreFromTrash(TrashFolder(), c.replaced), Folder() / c.replaced);
        EXPECT_EQ(ReadBytes(Folder() / c.replaced), Other);
    }
}

// When the Trash cannot take a copy that is due, the save replaces nothing and says which map
// and why; the map stays in the window. A close with unsaved work asks once whether to close
// anyway, and stays open unless told to.
TEST_F(TrashTest, WhenTheTrashCannotTakeACopyNothingIsLost)
{
    // Every case rebuilds this folder and then breaks one step of the path that leads to
    // Trash/files and Trash/info.
    const fs::path data = DataHome.path().toStdString();
    const struct
    {
        const char *name;
        std::function<void()> breakTrash;
    } cases[] = {
        {"the data folder is a plain file",
         [&] {
             WriteBytes(data / "plain", Bytes{1});
             // With XDG_DATA_HOME pointing at a file, no Trash folder can be made under it.
             qputenv("XDG_DATA_HOME", QByteArray::fromStdString((data / "plain").string()));
         }},
        {"the data folder is a dangling link",
         [&] {
             // The link points at a path that does not exist, so the data home cannot be entered.
             fs::create_symlink(data / "nowhere", data / "dangling");
             qputenv("XDG_DATA_HOME", QByteArray::fromStdString((data / "dangling").string()));
         }},
        {"Trash is a plain file", [&] { WriteBytes(TrashFolder(), Bytes{1}); }},
        {"Trash/files is a plain file",
         [&] {
             fs::create_directories(TrashFolder() / "info");
             WriteBytes(TrashFolder() / "files", Bytes{1});
         }},
        {"Trash/info is a plain file",
         [&] {
             fs::create_directories(TrashFolder() / "files");
             WriteBytes(TrashFolder() / "info", Bytes{1});
         }},
    };
    // A case may leave XDG_DATA_HOME pointing elsewhere, so the folder is wiped and recreated and
    // the variable set back before each case breaks the Trash.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::create_directory(data);
        qputenv("XDG_DATA_HOME", DataHome.path().toUtf8());
        c.breakTrash();
        WriteBytes(Folder() / "other.Map", Other);
        Form = std::make_unique<TFormMapEdit>(Dialogs, QStringList{QStringLiteral("mapedit")});
        Form->show();
        // The message lists are cleared so the counts checked below are this case's alone.
        Dialogs.Criticals.clear();
        Dialogs.Questions.clear();
        // The change gives the close below unsaved work, and the edited map is kept to show that
        // the failed save left the document alone.
        Stamp(60, 60);
        const TMapDocument edited = Form->Document();

        // other.Map was not opened by this window, so a Trash copy is due before the save, and
        // that copy cannot be made.
        Save("other.map");
        ASSERT_EQ(Dialogs.Criticals.size(), 1);
        const QString refusal = Dialogs.Criticals[0];
        // The refusal names the full path of the map it would have replaced.
        EXPECT_TRUE(
            refusal.startsWith(QStringLiteral("回收站无法收下被替换的地图 %1（").arg((Folder() / "other.Map").c_str())))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith(QStringLiteral("），地图未保存.")))
            << refusal.toStdString(); // the box adds the full stop
        // The map on disk still holds its old bytes.
        EXPECT_EQ(ReadBytes(Folder() / "other.Map"), Other);
        EXPECT_EQ(Form->Document(), edited);

        // Answering no refuses the close: the window stays visible after being asked exactly once.
        Dialogs.QuestionAnswer = false;
        Form->close();
        EXPECT_TRUE(Form->isVisible());
        ASSERT_EQ(Dialogs.Questions.size(), 1);
        EXPECT_TRUE(Dialogs.Questions[0].startsWith(QStringLiteral("回收站无法收下未保存的地图（")));
        EXPECT_TRUE(Dialogs.Questions[0].endsWith(QStringLiteral("）。仍要关闭吗？")));
        // Answering yes closes it; a second question was asked, one for each close attempt.
        Dialogs.QuestionAnswer = true;
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        EXPECT_EQ(Dialogs.Questions.size(), 2);
    }
}

// Closing asks nothing; a map that differs from what was last loaded or saved (or from the
// empty map) is in the Trash afterwards, once, restorable next to the file worked on.
TEST_F(TrashTest, ClosingWithUnsavedChangesPutsTheMapInTheTrash)
{
    // A map that was never loaded or saved is expected to restore into the home folder.
    const fs::path home = QDir::homePath().toStdString();
    const struct
    {
        const char *name;
        std::function<void()> edit;
        std::function<void()> close;
        bool kept;
        fs::path folder; ///< where a restore puts it
    } cases[] = {
        {"changed, nothing loaded, 关闭(&C)", [&] { Stamp(60, 60); }, [&] { Form->MClose->trigger(); }, true, home},
        {"changed after a load, title bar",
         [&] {
             // The case expects a map that came from Folder() to restore next to mine.Map.
             Load("mine.Map");
             Stamp(60, 60);
         },
         [&] { Form->close(); }, true, Folder()},
        {"changed after a save",
         [&] {
             Save("saved.map");
             Stamp(60, 60);
         },
         [&] { Form->close(); }, true, Folder()},
        {"nothing changed", [] {}, [&] { Form->close(); }, false, {}},
        {"loaded, not changed", [&] { Load("mine.Map"); }, [&] { Form->close(); }, false, {}},
        {"changed and changed back",
         [&] {
             // After the undo the map equals the empty map again, so nothing is kept. What counts
             // is the content, not whether edits were made.
             Stamp(60, 60);
             Form->ActionUndo->trigger();
         },
         [&] { Form->close(); },
         false,
         {}},
        {"saved, then closed",
         [&] {
             // The last save matches the map, so closing keeps nothing.
             Stamp(60, 60);
             Save("saved.map");
         },
         [&] { Form->close(); },
         false,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(TrashFolder());
        // Removing saved.Map makes each save case write a new file, so no Trash copy is due for
        // it.
        fs::remove(Folder() / "saved.Map");
        WriteBytes(Folder() / "mine.Map", Other);
        Form = std::make_unique<TFormMapEdit>(Dialogs, QStringList{QStringLiteral("mapedit")});
        Form->show();
        c.edit();
        // These bytes are captured before the close, because the Trash copy must equal them.
        const Bytes unsaved = BuildMapFile(Form->Document()).Bytes;
        c.close();
        // Every case closes without a question being answered.
        EXPECT_FALSE(Form->isVisible());
        const std::vector<TTrashEntry> entries = Entries();
        if (!c.kept) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        const QString name = QString::fromStdString(entries[0].Name);
        // The name carries the local date and time with hyphens in place of colons, for example
        // "未保存的地图 2000-01-02 03-04-05.Map".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^未保存的地图 \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.Map$"))
                        .match(name)
                        .hasMatch())
            << entries[0].Name;
        EXPECT_EQ(entries[0].Content, unsaved);
        // The original path puts the file in the case's folder under its own name.
        EXPECT_EQ(entries[0].Original, c.folder / entries[0].Name);
    }
}

// The program may end without the window being closed (the desktop session ends); the map
// goes to the Trash then, and not a second time when the window closes after all.
TEST_F(TrashTest, TheProgramEndingKeepsTheUnsavedMapOnce)
{
    Stamp(60, 60);
    // The zero-delay timer queues quit, and exec runs the event loop until that quit arrives. The
    // application ends while the window is still open.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(Entries().size(), 1u);
    // The close that follows keeps nothing more, since this map is already in the Trash.
    Form->close();
    EXPECT_EQ(Entries().size(), 1u);
    // A new change after that is unsaved work again, so the next close adds a second entry.
    Form->show();
    Stamp(100, 100);
    Form->close();
    EXPECT_EQ(Entries().size(), 2u);
}

// The kept bytes are a full map file, and loading them gives back the document as it was at
// closing.
TEST_F(TrashTest, ARestoredUnsavedMapLoadsAsTheMapThatWasClosed)
{
    WriteBytes(Folder() / "mine.Map", Other);
    Load("mine.Map");
    Stamp(100, 140);
    const TMapDocument closed = Form->Document();
    Form->close();
    const std::vector<TTrashEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);

    const fs::path restored = RestoreFromTrash(TrashFolder(), entries[0].Name);
    // The map came from Folder(), so it is restored there.
    EXPECT_EQ(restored.parent_path(), Folder());
    Form = std::make_unique<TFormMapEdit>(Dialogs, QStringList{QStringLiteral("mapedit")});
    Dialogs.OpenAnswer = QString::fromStdString(restored.string());
    Form->MLoadMap->trigger();
    EXPECT_EQ(Form->Document(), closed);
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
}

} // namespace
