// The window's shortcuts a desktop user tries: Ctrl+O and Ctrl+S as the File menu's load and
// save, F1 for the list of every shortcut; none of them in a menu.

#include "KeyboardFixture.h"

#include "MapFile.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

namespace
{

using ShortcutTest = KeyboardTest;

TEST_F(ShortcutTest, CtrlOAndCtrlSRunTheFileMenusLoadAndSave)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ClickTool(QStringLiteral("tile_3"));
    PressCell(2, 2);
    const TMapDocument edited = Form->Document();

    Dialogs.SaveAnswer = folder.filePath(QStringLiteral("keys.map"));
    Type(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(Dialogs.SaveRuns, 1);
    EXPECT_EQ(Dialogs.Informations, QStringList{QStringLiteral("Stream Compression Rate: 1 %")});
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("keys.Map"))));

    Form->N2->trigger();
    Dialogs.OpenAnswer = folder.filePath(QStringLiteral("keys.Map"));
    Type(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(Dialogs.OpenRuns, 1);
    EXPECT_EQ(Form->Document(), edited);
    Undo();
    EXPECT_EQ(Form->Document(), TMapDocument{}) << "the load is one step";

    Dialogs.OpenAnswer.clear();
    Type(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(Dialogs.OpenRuns, 2);
    EXPECT_EQ(Form->Document(), TMapDocument{}) << "cancelled";
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
}

// F1 names every key of every window shortcut, and F5 of the play-test window; the menus hold
// none of them.
TEST_F(ShortcutTest, F1ListsEveryShortcutOfTheWindow)
{
    Type(Qt::Key_F1);
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    const QString list = Dialogs.Informations[0];
    EXPECT_TRUE(list.contains(QStringLiteral("F5　试玩")));
    QStringList keys;
    for (const QAction *action : Form->actions())
        for (const QKeySequence &key : action->shortcuts())
            keys << key.toString(QKeySequence::PortableText);
    for (const QString &key : keys)
        EXPECT_TRUE(list.contains(key)) << key.toStdString();
    for (const char *key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+M", "Ctrl+D", "F7", "Ctrl+O", "Ctrl+S", "F1",
                            "F5", "F6", "Shift+F6", "F8", "Esc"})
        EXPECT_TRUE(keys.contains(QLatin1StringView(key))) << key;
    for (const QAction *item : Form->menuBar()->actions())
        for (const QAction *action : item->menu()->actions())
            EXPECT_FALSE(Form->actions().contains(action)) << action->objectName().toStdString();
}

} // namespace
