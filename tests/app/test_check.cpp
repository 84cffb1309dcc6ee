// F7: the map check report in a message box, and nothing else of the window changes.

#include "EditorFixture.h"

#include "MapFile.h"

#include <QMenu>
#include <QTemporaryDir>

namespace {

class CheckTest : public EditorTest
{
protected:
    QTemporaryDir Folder;

    /// Loads `document` through the open command, as a user would before pressing F7.
    void Load(const TMapDocument &document)
    {
        ASSERT_TRUE(Folder.isValid());
        const QString path = Folder.filePath(QStringLiteral("check.map"));
        WriteFileWithoutLoss(path.toStdString(), BuildMapFile(document).Bytes);
        Dialogs.OpenAnswer = path;
        Form->MLoadMap->trigger();
    }

    QString PressF7()
    {
        Dialogs.Informations.clear();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QTest::keyClick(Form.get(), Qt::Key_F7);
        EXPECT_EQ(Dialogs.Informations.size(), 1);
        return Dialogs.Informations.value(0);
    }
};

TEST_F(CheckTest, F7ShowsTheReportInChinese)
{
    EXPECT_EQ(PressF7(), QStringLiteral("地图检查：发现 1 个问题。\n"
                                        "单元格 (0, 0)：两名玩家的出生点在同一个单元格\n\n"
                                        "对称性：\n左右对称 不成立，玩家位置不对称\n上下对称 不成立，玩家位置不对称\n"
                                        "中心对称 不成立，玩家位置不对称"));

    TMapDocument odd;
    odd.SetPlayerStart(1, 14, 12);
    odd.FPlayers[0] = {600, 3};
    odd.PlaceBuilding(14, 12, 2);
    odd.FMap[3][4] = TMapCell{6, 4, 2, 9, {0, 0}};
    odd.FMap[5][0] = TMapCell{0, 7, 0, 0, {0, 0}};
    Load(odd);
    EXPECT_EQ(PressF7(), QStringLiteral("地图检查：发现 7 个问题。\n"
                                        "玩家一的出生点 (600, 3) 在地图之外\n"
                                        "单元格 (14, 12)：玩家二的出生点上有物件（对象索引 2）\n"
                                        "单元格 (3, 4)：地表索引 6 超出 0 … 5\n"
                                        "单元格 (3, 4)：对象索引 4 超出爆炸物图案 1 … 3\n"
                                        "单元格 (3, 4)：能被移动 为 2，不是 0 或 1\n"
                                        "单元格 (3, 4)：能被摧毁 为 9，不是 0 或 1\n"
                                        "单元格 (5, 0)：对象索引 7 超出建筑图案 1 … 5\n\n"
                                        "对称性：\n左右对称 不成立，3 对单元格不同，玩家位置不对称\n"
                                        "上下对称 不成立，3 对单元格不同，玩家位置不对称\n"
                                        "中心对称 不成立，3 对单元格不同，玩家位置不对称"));
}

TEST_F(CheckTest, APlayableMapAndAWalledInPlayer)
{
    TMapDocument map;
    map.SetPlayerStart(1, 14, 12);
    Load(map);
    EXPECT_EQ(PressF7(), QStringLiteral("地图检查：没有发现问题。\n\n"
                                        "对称性：\n左右对称 不成立，玩家位置不对称\n"
                                        "上下对称 不成立，玩家位置不对称\n中心对称 成立"));

    for (int row = 0; row < MapRows; ++row)
        map.PlaceBuilding(1, row, 1);
    map.PlaceBuilding(0, 2, 1);
    Load(map);
    EXPECT_EQ(PressF7(), QStringLiteral("地图检查：发现 2 个问题。\n"
                                        "单元格 (0, 0)：玩家一放下第一个炸弹（范围 1）后无处躲避\n"
                                        "单元格 (0, 0)：两名玩家之间没有由空地或可摧毁物件连成的通路\n\n"
                                        "对称性：\n左右对称 不成立，14 对单元格不同，玩家位置不对称\n"
                                        "上下对称 不成立，1 对单元格不同，玩家位置不对称\n"
                                        "中心对称 不成立，14 对单元格不同"));
}

TEST_F(CheckTest, TheReportChangesNothingElse)
{
    ClickTool(QStringLiteral("building_2"));
    Press(135, 210);
    const TMapDocument before = Form->Document();
    const QStringList status = StatusLines();
    const QPoint selected = Form->SelectedCell();
    TToolButton *tool = Form->CurrentButton();
    const int page = Form->PageControl1->currentIndex();

    PressF7();
    EXPECT_EQ(Form->Document(), before);
    EXPECT_EQ(StatusLines(), status);
    EXPECT_EQ(Form->SelectedCell(), selected);
    EXPECT_EQ(Form->CurrentButton(), tool);
    EXPECT_EQ(Form->PageControl1->currentIndex(), page);
    for (QMenu *menu : {Form->MFile, Form->MConfig, Form->A1})
        for (QAction *action : menu->actions())
            EXPECT_NE(action, Form->MCheckMap);
}

} // namespace
