// F8: the balance report of the map being edited, its progress dialog, cancel and result,
// and the heatmap it leaves over the field.

#include "KeyboardFixture.h"

#include "BalanceHeatmap.h"
#include "BalanceTexts.h"
#include "TDXTimer.h"

#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>

#include <functional>
#include <optional>

namespace
{

class BalanceTest : public KeyboardTest
{
protected:
    TMapDocument Map;

    void SetUp() override
    {
        KeyboardTest::SetUp();
        Form->BalanceOptions.Rounds = 12;
        Form->BalanceOptions.Cap = 1800;
        Form->BalanceOptions.Jobs = 2;
        // An open field, the players close: rounds end quickly, with players caught.
        Map.FillGround(1, 5);
        Map.SetPlayerStart(0, 6, 6);
        Map.SetPlayerStart(1, 8, 6);
        LoadMap(Map);
        ActivateForm();
    }

    /// Presses F8 and runs `during` with the progress dialog while it is open. False when no
    /// progress dialog opened.
    bool WhileBalancing(const std::function<void(QProgressDialog &)> &during)
    {
        return WhileModal<QProgressDialog>(Qt::Key_F8, during);
    }

    const QImage &Frame()
    {
        Form->DXTimerTimer(0);
        return Form->DXDraw->Surface();
    }

    /// The report F8 is to show: the same rounds run here.
    std::optional<TBalanceReport> Expected() const { return RunBalance(Map, Form->BalanceOptions); }
};

// The rounds run behind the dialog while the editor's frames go on; the box then tells the
// figures of exactly those rounds, and the heatmap lies over the whole field (dimmed, the
// cells where players were caught washed in heat) until the map changes.
TEST_F(BalanceTest, ProgressThenTheReportAndTheHeatmapOverTheField)
{
    const QImage plain = Frame().copy();
    bool framesGoOn = false;
    int shownMaximum = 0;
    EXPECT_TRUE(WhileBalancing([&](QProgressDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("平衡分析"));
        EXPECT_TRUE(dialog.isModal());
        shownMaximum = dialog.maximum();
        framesGoOn = Form->DXTimer->Enabled();
    }));
    ActivateForm();
    EXPECT_TRUE(framesGoOn);
    EXPECT_EQ(shownMaximum, 12);

    const std::optional<TBalanceReport> expected = Expected();
    ASSERT_TRUE(expected);
    ASSERT_EQ(Dialogs.Reports.size(), 1);
    EXPECT_EQ(Dialogs.Reports[0], BalanceSummary(*expected));
    EXPECT_EQ(Dialogs.ReportDetails[0], BalanceDetails(*expected));
    const QStringList lines = Dialogs.Reports[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("公平：")) || lines[0].startsWith(QStringLiteral("不公平：")) ||
                lines[0].startsWith(QStringLiteral("僵局：")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("玩家一的出生点胜率：")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("玩家二的出生点胜率：")));
    EXPECT_TRUE(Dialogs.ReportDetails[0].startsWith(QStringLiteral("回合：12\n")));

    ASSERT_EQ(Form->Heatmap(), expected->Heat.Traps);
    const QImage heat = Frame().copy();
    QImage drawn = plain.copy();
    {
        QPainter painter(&drawn);
        DrawHeatOverlay(painter, expected->Heat.Traps, THeatScale(expected->Heat.Traps), Map.FMap);
    }
    // Away from the pointer and the selection frame, both at the top-left cell.
    const QRect away(2 * CellSize, 2 * CellSize, 11 * CellSize, 9 * CellSize);
    EXPECT_NE(heat.copy(away), plain.copy(away));
    EXPECT_EQ(heat.copy(away), drawn.copy(away));

    ClickTool(QStringLiteral("box_1"));
    PressCell(5, 6);
    Frame();
    EXPECT_EQ(Form->Heatmap(), std::nullopt) << "an edit hides it from the next frame on";
    Undo();
    Frame();
    EXPECT_EQ(Form->Heatmap(), std::nullopt) << "and it stays hidden";
}

// While the heatmap shows, its legend stands over the 时间 panel; F8 hides both without a new
// run, as Esc does.
TEST_F(BalanceTest, F8AndEscHideTheHeatmap)
{
    for (const Qt::Key hide : {Qt::Key_F8, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(hide).toString().toStdString());
        Dialogs.Reports.clear();
        EXPECT_TRUE(WhileBalancing([](QProgressDialog &) {}));
        ActivateForm();
        ASSERT_TRUE(Form->Heatmap());
        Frame();
        ASSERT_NE(Form->HeatLegend, nullptr);
        EXPECT_TRUE(Form->HeatLegend->isVisible());
        const THeatScale scale(*Form->Heatmap());
        EXPECT_EQ(Form->HeatLegend->pixmap().toImage(), DrawHeatLegend(scale, QStringLiteral("平衡热图"), true))
            << "the legend of the heatmap shown";
        if (hide == Qt::Key_F8)
            EXPECT_FALSE(WhileBalancing([](QProgressDialog &) {})) << "no new run";
        else
            Type(hide);
        EXPECT_EQ(Form->Heatmap(), std::nullopt);
        Frame();
        EXPECT_FALSE(Form->HeatLegend->isVisible());
        EXPECT_EQ(Dialogs.Reports.size(), 1);
    }
}

// The bar follows the rounds done; cancel stops them: no box, no heatmap, the map and its history as they were.
TEST_F(BalanceTest, CancelShowsNothingAndChangesNothing)
{
    Form->BalanceOptions.Rounds = 100000;
    const TMapDocument document = Form->Document();
    const std::size_t steps = Form->History().UndoCount();
    EXPECT_TRUE(WhileBalancing([](QProgressDialog &dialog) {
        auto *cancel = dialog.findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.value() > 0; }, 20000));
        EXPECT_LT(dialog.value(), dialog.maximum());
        cancel->click();
    }));
    EXPECT_TRUE(Dialogs.Reports.isEmpty());
    EXPECT_TRUE(Dialogs.Informations.isEmpty());
    EXPECT_EQ(Form->Heatmap(), std::nullopt);
    EXPECT_EQ(Form->Document(), document);
    EXPECT_EQ(Form->History().UndoCount(), steps);
}

} // namespace
