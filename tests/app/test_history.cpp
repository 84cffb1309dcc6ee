// Undo and redo through the window's shortcuts, typed as keys into the focused control.

#include "KeyboardFixture.h"

#include "MapFile.h"

#include <QFile>
#include <QMessageBox>
#include <QScrollArea>
#include <QTemporaryDir>

#include <functional>

namespace
{

class HistoryTest : public KeyboardTest
{
protected:
    QTemporaryDir Folder;

    QString WriteMap(const QString &name, const TMapDocument &document)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const auto bytes = BuildMapFile(document).Bytes;
        file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }
    void Load(const QString &path)
    {
        Dialogs.OpenAnswer = path;
        Form->MLoadMap->trigger();
    }
};

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z work whichever control of the window has the focus.
TEST_F(HistoryTest, ShortcutsWorkFromEveryControl)
{
    ClickTool(QStringLiteral("tile_2"));
    PressCell(1, 1);
    const TMapDocument before = Form->Document();
    PressCell(2, 2);
    const TMapDocument after = Form->Document();
    QWidget *controls[] = {Form->PageControl1,  Form->ScrollBox1,    Form->ListBox1,   Form->Button1,
                           Form->btnSetPlayer1, Form->btnSetPlayer2, Form->btnFullTile};
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        Form->PageControl1->setCurrentIndex(0);
        control->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));

        Undo();
        EXPECT_EQ(Form->Document(), before);
        Redo();
        EXPECT_EQ(Form->Document(), after);
        Undo();
        Type(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        EXPECT_EQ(Form->Document(), after);
    }
}

// While a message box is open the keys are the box's, and the window does nothing with them.
TEST_F(HistoryTest, ShortcutsDoNothingWhileAModalBoxIsOpen)
{
    PressCell(4, 4);
    const TMapDocument edited = Form->Document();
    QMessageBox box(QMessageBox::Information, QStringLiteral("地图编辑器"), QStringLiteral("text"), QMessageBox::Ok,
                    Form.get());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }));
    ASSERT_TRUE(box.isAncestorOf(QApplication::focusWidget()));

    Undo();
    EXPECT_EQ(Form->Document(), edited);
    CycleMirror();
    EXPECT_EQ(Form->MirrorMode(), TMirrorMode());

    box.close();
    ActivateForm();
    Undo();
    EXPECT_EQ(Form->Document(), TMapDocument{});
}

// Each command that changes the document is one step: undo brings back the document before
// it, redo the one after it.
TEST_F(HistoryTest, EachChangingCommandIsOneStep)
{
    ASSERT_TRUE(Folder.isValid());
    TMapDocument loaded;
    loaded.PlaceBox(6, 6, 2);
    loaded.FMap[0][0].Reserved[1] = 9;
    loaded.SetPlayerStart(1, 9, 9);
    const QString mapPath = WriteMap(QStringLiteral("loaded.map"), loaded);
    const struct
    {
        const char *name;
        std::function<void()> command;
    } cases[] = {
        {"press",
         [&] {
             ClickTool(QStringLiteral("building_3"));
             PressCell(5, 5);
         }},
        {"press placing a waiting player",
         [&] {
             Click(Form->btnSetPlayer2);
             ClickTool(QStringLiteral("box_1"));
             PressCell(8, 2);
         }},
        {"fill",
         [&] {
             ClickTool(QStringLiteral("tile_4"));
             Click(Form->btnFullTile);
         }},
        {"clear", [&] { Form->N2->trigger(); }},
        {"load", [&] { Load(mapPath); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClickTool(QStringLiteral("tile_1"));
        PressCell(3, 3); // something on the map for every command to work on
        const TMapDocument before = Form->Document();
        const std::size_t steps = Form->History().UndoCount();

        c.command();
        const TMapDocument after = Form->Document();
        ASSERT_NE(after, before);
        EXPECT_EQ(Form->History().UndoCount(), steps + 1);

        Undo();
        EXPECT_EQ(Form->Document(), before);
        Redo();
        EXPECT_EQ(Form->Document(), after);
        Form->N2->trigger();
    }
}

// A command that leaves the document byte for byte as it was adds no step, and so keeps the
// steps that can be redone.
TEST_F(HistoryTest, CommandsThatChangeNothingAddNoStep)
{
    ASSERT_TRUE(Folder.isValid());
    const QString missing = Folder.filePath(QStringLiteral("missing.map"));
    TMapDocument other;
    other.SetPlayerStart(0, 14, 12);
    const QString otherPath = WriteMap(QStringLiteral("other.map"), other);
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        std::function<void()> command;
    } cases[] = {
        {"the same press again",
         [&] {
             ClickTool(QStringLiteral("tile_2"));
             PressCell(1, 1);
         },
         [&] { PressCell(1, 1); }},
        {"a fill over the same ground",
         [&] {
             ClickTool(QStringLiteral("tile_3"));
             Click(Form->btnFullTile);
         },
         [&] { Click(Form->btnFullTile); }},
        {"a clear of an empty map", [] {}, [&] { Form->N2->trigger(); }},
        {"a press in pick mode", [&] { Click(Form->Button1); }, [&] { PressCell(1, 1); }},
        {"a press outside the grid", [] {}, [&] { Press(650, 10); }},
        {"a cancelled load", [] {}, [&] { Load(QString()); }},
        {"a failed load", [] {}, [&] { Load(missing); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form->N2->trigger();
        c.prepare();
        Load(otherPath); // a step to redo, taken back
        Undo();
        const TMapDocument before = Form->Document();
        const std::size_t undos = Form->History().UndoCount();
        ASSERT_EQ(Form->History().RedoCount(), 1u);

        c.command();
        EXPECT_EQ(Form->Document(), before);
        EXPECT_EQ(Form->History().UndoCount(), undos);
        EXPECT_EQ(Form->History().RedoCount(), 1u);
    }
}

// Undo and redo move the document only: tool, page, selection, a waiting placement and the
// check marks stay as they were, and the status list shows the selected cell as it is now.
TEST_F(HistoryTest, UndoAndRedoLeaveTheEditorStateAlone)
{
    ClickTool(QStringLiteral("building_2"));
    PressCell(3, 5);
    Click(Form->btnSetPlayer2);
    ClickTool(QStringLiteral("building_2"));
    Form->MShowGrid->trigger();
    CycleMirror();
    ASSERT_EQ(StatusLines(), StatusOf(0, 2, 0, 0));

    const auto expectStateKept = [&] {
        EXPECT_EQ(Form->CurrentButton(), Tool(QStringLiteral("building_2")));
        EXPECT_EQ(Form->PageControl1->currentIndex(), 1);
        EXPECT_EQ(Form->SelectedCell(), QPoint(3, 5));
        EXPECT_TRUE(Form->SettingPlayer());
        EXPECT_EQ(Form->PlayerIndex(), 1);
        EXPECT_TRUE(Form->MShowGrid->isChecked());
        EXPECT_FALSE(Form->mShowFps->isChecked());
        EXPECT_EQ(Form->MirrorMode(), TSymmetry::LeftRight);
    };
    Undo();
    EXPECT_EQ(Form->Document(), TMapDocument{});
    EXPECT_EQ(StatusLines(), StatusOf(0, 0, 0, 0));
    expectStateKept();
    Redo();
    EXPECT_EQ(Cell(3, 5).ObjectIndex, 2);
    EXPECT_EQ(StatusLines(), StatusOf(0, 2, 0, 0));
    expectStateKept();
}

// Before a press has shown a cell the status list is empty, and undo and redo leave it so.
TEST_F(HistoryTest, AnEmptyStatusListStaysEmpty)
{
    ClickTool(QStringLiteral("tile_4"));
    Click(Form->btnFullTile);
    Undo();
    Redo();
    EXPECT_EQ(Cell(0, 0).GroundIndex, 4);
    EXPECT_TRUE(StatusLines().isEmpty());
}

// Saving leaves the history as it was: the saved edit can still be undone and redone.
TEST_F(HistoryTest, SavingKeepsTheHistory)
{
    ASSERT_TRUE(Folder.isValid());
    PressCell(6, 7);
    const TMapDocument edited = Form->Document();
    Dialogs.SaveAnswer = Folder.filePath(QStringLiteral("saved.map"));
    Form->MSaveMap->trigger();
    ASSERT_TRUE(QFile::exists(Folder.filePath(QStringLiteral("saved.Map"))));

    Undo();
    EXPECT_EQ(Form->Document(), TMapDocument{});
    Redo();
    EXPECT_EQ(Form->Document(), edited);
}
} // namespace
