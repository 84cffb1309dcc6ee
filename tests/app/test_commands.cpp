// The simple commands: clear, the overlay toggles, About, close.

#include "EditorFixture.h"

#include <QMenu>

namespace
{

using CommandTest = EditorTest;

// Clearing empties the document and nothing else: tool, selection, list and a waiting
// placement all stay.
TEST_F(CommandTest, ClearTouchesOnlyTheDocument)
{
    ClickTool(QStringLiteral("tile_2"));
    // With tile_2 chosen, this press stamps ground, which gives the status list something to show.
    Press(135, 210);
    Click(Form->btnSetPlayer2);
    ClickTool(QStringLiteral("building_1"));
    Press(45, 45); // stamps, selects (1, 1) and places player two there
    Click(Form->btnSetPlayer1);
    ClickTool(QStringLiteral("building_3"));
    const QStringList listed = StatusLines();
    // The list as it stood before the clear; the test later checks that the clear leaves it
    // unchanged.
    ASSERT_EQ(listed, StatusOf(0, 1, 0, 0));

    // N2 is the clear command.
    Form->N2->trigger();

    EXPECT_EQ(Form->Document(), TMapDocument{});
    EXPECT_EQ(Form->CurrentButton(), Tool(QStringLiteral("building_3")));
    EXPECT_EQ(Form->SelectedCell(), QPoint(1, 1));
    EXPECT_EQ(StatusLines(), listed);
    // Player one's placement, started by btnSetPlayer1, is still waiting after the clear.
    EXPECT_TRUE(Form->SettingPlayer());
    EXPECT_EQ(Form->PlayerIndex(), 0);

    // (599, 519) falls in cell (14, 12). Its corner (560, 480) is stored, so starts are kept in
    // pixels with 40-pixel cells. Player two is back at (0, 0) because the clear removed it.
    Press(599, 519);
    EXPECT_EQ(Form->Document().FPlayers[0], (TPlayerStart{560, 480}));
    EXPECT_EQ(Form->Document().FPlayers[1], (TPlayerStart{0, 0}));
}

TEST_F(CommandTest, OverlayItemsToggleTheirOwnCheckMarkOnly)
{
    const struct
    {
        QAction *item;
        QAction *other;
    } cases[] = {{Form->mShowFps, Form->MShowGrid}, {Form->MShowGrid, Form->mShowFps}};
    // Each item is turned on and then off again, and the other item stays unchecked the whole
    // time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        c.item->trigger();
        EXPECT_TRUE(c.item->isChecked());
        EXPECT_FALSE(c.other->isChecked());
        c.item->trigger();
        EXPECT_FALSE(c.item->isChecked());
    }
}

TEST_F(CommandTest, AboutBoxNamesTheProgramAndAMailContact)
{
    Form->A2->trigger();
    ASSERT_EQ(Dialogs.AboutTitles.size(), 1);
    EXPECT_TRUE(Dialogs.AboutTitles[0].contains(QStringLiteral("Tolvo地图编辑器")));
    EXPECT_TRUE(Dialogs.AboutTexts[0].contains(QStringLiteral("Tolvo地图编辑器")));
    EXPECT_TRUE(Dialogs.AboutTexts[0].contains(QStringLiteral("href=\"mailto:")));
    EXPECT_FALSE(Form->windowIcon().isNull());
}

TEST_F(CommandTest, CloseAsksNothingEvenWithEdits)
{
    // An edit, so the window is closed with unsaved changes.
    Press(100, 100);
    Form->MClose->trigger();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Dialogs.Informations.isEmpty());
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
}

} // namespace
