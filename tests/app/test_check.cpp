// F7: the map check report in a message box, the full list in its details and the problem
// cells outlined on the field while it is open; nothing else of the window changes.

#include "EditorFixture.h"

#include "TDXDraw.h"
#include "TDXImageList.h"
#include "TFrameOverlay.h"
#include "TQtDialogs.h"

#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <map>
#include <utility>

namespace
{

class CheckTest : public EditorTest
{
protected:
    QString PressF7()
    {
        Dialogs.Reports.clear();
        Dialogs.ReportDetails.clear();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        QTest::keyClick(Form.get(), Qt::Key_F7);
        EXPECT_EQ(Dialogs.Reports.size(), 1);
        return Dialogs.Reports.value(0);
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
    LoadMap(odd);
    EXPECT_EQ(PressF7(), QStringLiteral("地图检查：发现 7 个问题。\n"
                                        "玩家一的出生点 (600, 3) 在地图之外\n"
                                        "单元格 (14, 12)：玩家二的出生点上有物件（对象索引 2）\n"
                                        "单元格 (3, 4)：地表索引 6 超出 0 … 5\n"
                                        "……另有 4 个问题未列出，详细信息中列出全部\n\n"
                                        "对称性：\n左右对称 不成立，3 对单元格不同，玩家位置不对称\n"
                                        "上下对称 不成立，3 对单元格不同，玩家位置不对称\n"
                                        "中心对称 不成立，3 对单元格不同，玩家位置不对称"));

    // The texts the box above leaves out, one map each so that each is listed.
    const struct
    {
        TMapCell Cell;
        QString Line;
    } unlisted[] = {
        {{0, 0, 2, 0, {0, 0}}, QStringLiteral("单元格 (3, 4)：能被移动 为 2，不是 0 或 1")},
        {{0, 0, 0, 9, {0, 0}}, QStringLiteral("单元格 (3, 4)：能被摧毁 为 9，不是 0 或 1")},
        {{0, 4, 0, 1, {0, 0}}, QStringLiteral("单元格 (3, 4)：对象索引 4 超出爆炸物图案 1 … 3")},
        {{0, 7, 0, 0, {0, 0}}, QStringLiteral("单元格 (3, 4)：对象索引 7 超出建筑图案 1 … 5")},
    };
    for (const auto &c : unlisted) {
        TMapDocument values;
        values.SetPlayerStart(1, 14, 12);
        values.FMap[3][4] = c.Cell;
        LoadMap(values);
        const QStringList lines = PressF7().split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(c.Line)) << lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CheckTest, APlayableMapAndAWalledInPlayer)
{
    TMapDocument map;
    map.SetPlayerStart(1, 14, 12);
    LoadMap(map);
    EXPECT_EQ(PressF7(), QStringLiteral("地图检查：没有发现问题。\n\n"
                                        "对称性：\n左右对称 不成立，玩家位置不对称\n"
                                        "上下对称 不成立，玩家位置不对称\n中心对称 成立"));

    for (int row = 0; row < MapRows; ++row)
        map.PlaceBuilding(1, row, 1);
    map.PlaceBuilding(0, 2, 1);
    LoadMap(map);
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

// The details hold every problem, in the box's order, so the first three lines are the box's.
TEST_F(CheckTest, TheDetailsListEveryProblem)
{
    PressF7();
    EXPECT_EQ(Dialogs.ReportDetails.value(0), QStringLiteral("单元格 (0, 0)：两名玩家的出生点在同一个单元格"));

    TMapDocument odd;
    odd.SetPlayerStart(1, 14, 12);
    for (int col = 0; col < 6; ++col)
        odd.FMap[col][4].GroundIndex = 9;
    LoadMap(odd);
    const QStringList box = PressF7().split(QLatin1Char('\n'));
    const QStringList details = Dialogs.ReportDetails.value(0).split(QLatin1Char('\n'));
    ASSERT_EQ(details.size(), 6);
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(details[col], QStringLiteral("单元格 (%1, 4)：地表索引 9 超出 0 … 5").arg(col));
    EXPECT_EQ(box.mid(1, 3), details.mid(0, 3));
    EXPECT_EQ(box.value(4), QStringLiteral("……另有 3 个问题未列出，详细信息中列出全部"));
}

/// Pixels of the outline colour in the back buffer, by cell; -1 for pixels off the grid.
std::map<std::pair<int, int>, int> OutlinePixels(const QImage &frame)
{
    std::map<std::pair<int, int>, int> cells;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) == ProblemOutlineColor)
                ++cells[{x / CellSize, y / CellSize}];
    return cells;
}

// Each problem cell gets one two-pixel ring just inside the selection frame, drawn before the
// box opens and gone once it has closed; a start off the field and a broken symmetry outline
// nothing. A selected problem cell shows both frames.
TEST_F(CheckTest, ProblemCellsAreOutlinedWhileTheReportIsOpen)
{
    constexpr int Ring = 36 * 36 - 32 * 32;
    TMapDocument map;
    map.SetPlayerStart(1, 14, 12);
    map.FPlayers[0] = {600, 3};     // off the field: no cell
    map.FMap[3][4].GroundIndex = 9; // two problems on one cell: one ring
    map.FMap[3][4].CanMove = 2;
    map.PlaceBuilding(14, 12, 2); // under player two
    LoadMap(map);
    Click(Form->Button1);
    Press(3 * CellSize + 20, 4 * CellSize + 20); // selects (3, 4) and changes nothing
    Move(100, 500);
    std::map<std::pair<int, int>, int> whileOpen;
    QRgb selectionCorner = 0;
    Dialogs.WhileReportOpen = [&] {
        whileOpen = OutlinePixels(Form->DXDraw->Surface());
        selectionCorner = Form->DXDraw->Surface().pixel(3 * CellSize, 4 * CellSize);
    };
    PressF7();
    const std::map<std::pair<int, int>, int> expected{{{3, 4}, Ring}, {{14, 12}, Ring}};
    EXPECT_EQ(whileOpen, expected);
    EXPECT_EQ(selectionCorner, qRgb(255, 0, 0)) << "the selection frame around the outline";
    EXPECT_TRUE(OutlinePixels(Form->DXDraw->Surface()).empty());
    EXPECT_TRUE(OutlinePixels(Form->DXDraw->Presented()).empty());

    TMapDocument fine;
    fine.SetPlayerStart(1, 14, 12);
    LoadMap(fine);
    PressF7();
    EXPECT_TRUE(whileOpen.empty());
}

// The outline must not be mistaken for part of a sprite.
TEST_F(CheckTest, NoSpriteHasTheOutlineColour)
{
    for (const TPictureCollectionItem &sheet : Form->DXImageList->Items()) {
        const QImage picture = sheet.Picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_NE(picture.pixel(x, y), ProblemOutlineColor) << sheet.Name.toStdString() << " " << x << "," << y;
    }
}

// The real box shows the report with the full list behind its details button.
TEST_F(CheckTest, TheMessageBoxOffersTheDetails)
{
    TQtDialogs dialogs;
    QString text;
    QString details;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        details = box->detailedText();
        box->accept();
    });
    dialogs.Report(Form.get(), QStringLiteral("报告"), QStringLiteral("一\n二"));
    EXPECT_EQ(text, QStringLiteral("报告"));
    EXPECT_EQ(details, QStringLiteral("一\n二"));
}

} // namespace
