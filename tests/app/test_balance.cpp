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
#include <system_error>
#include <thread>
#include <vector>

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

    // The seed drawn for this press is the one shown: the same rounds run again from it.
    const std::optional<TBalanceReport> expected = Expected();
    ASSERT_TRUE(expected);
    ASSERT_EQ(Dialogs.Reports.size(), 1);
    EXPECT_EQ(Dialogs.Reports[0], BalanceSummary(*expected));
    EXPECT_EQ(Dialogs.ReportDetails[0], BalanceDetails(*expected));
    const QStringList lines = Dialogs.Reports[0].split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("公平：")) || lines[0].startsWith(QStringLiteral("不公平：")) ||
                lines[0].startsWith(QStringLiteral("未定：")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("节奏：")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("种子：%1（").arg(Form->BalanceOptions.Seed)));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("玩家一的出生点胜率：")));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("玩家二的出生点胜率：")));
    // The details: every figure, each start's means to win, and each level's own verdict.
    const QStringList details = Dialogs.ReportDetails[0].split(QLatin1Char('\n'));
    EXPECT_EQ(details[0], QStringLiteral("回合：12"));
    EXPECT_EQ(details.filter(QStringLiteral("的出生点：每回合拾取道具")).size(), 2);
    for (const char *level : {"新手（4 局）：", "熟手（4 局）：", "高手（4 局）："})
        EXPECT_EQ(details.filter(QString::fromUtf8(level)).size(), 1) << level;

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
// run, as Esc does; the next run draws a new seed.
TEST_F(BalanceTest, F8AndEscHideTheHeatmap)
{
    std::vector<std::uint64_t> seeds;
    for (const Qt::Key hide : {Qt::Key_F8, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(hide).toString().toStdString());
        Dialogs.Reports.clear();
        EXPECT_TRUE(WhileBalancing([](QProgressDialog &) {}));
        ActivateForm();
        seeds.push_back(Form->BalanceOptions.Seed);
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
    EXPECT_NE(seeds[0], seeds[1]);
}

// A map no round can judge is said so in the map check's words, and no round is played.
TEST_F(BalanceTest, AMapThatCannotBeJudgedIsSaidSoFirst)
{
    Map.SetPlayerStart(1, 6, 6);
    LoadMap(Map);
    ActivateForm();
    EXPECT_FALSE(WhileBalancing([](QProgressDialog &) {})) << "no rounds";
    ASSERT_EQ(Dialogs.Informations.size(), 1);
    EXPECT_EQ(Dialogs.Informations[0],
              QStringLiteral("无法分析这张地图的平衡：单元格 (6, 6)：两名玩家的出生点在同一个单元格。"));
    EXPECT_TRUE(Dialogs.Reports.isEmpty());
    EXPECT_EQ(Form->Heatmap(), std::nullopt);
}

// A worker that cannot start: an error box, and the editor goes on with its document and history.
TEST_F(BalanceTest, AThreadThatCannotStartLeavesTheEditorAndItsMap)
{
    ClickTool(QStringLiteral("box_1"));
    PressCell(5, 6); // an unsaved edit
    const TMapDocument document = Form->Document();
    const std::size_t steps = Form->History().UndoCount();
    int started = 0;
    Form->BalanceOptions.Jobs = 2;
    Form->BalanceOptions.StartThread = [&](std::function<void()> work) {
        if (++started > 1)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::jthread(std::move(work));
    };
    WhileBalancing([](QProgressDialog &) {});
    ActivateForm();
    ASSERT_EQ(Dialogs.Criticals.size(), 1);
    EXPECT_EQ(Dialogs.Criticals[0], QStringLiteral("无法启动平衡分析的线程：Resource temporarily unavailable"));
    EXPECT_TRUE(Dialogs.Reports.isEmpty());
    EXPECT_EQ(Form->Document(), document);
    EXPECT_EQ(Form->History().UndoCount(), steps);
    PressCell(4, 6); // and it still edits
    EXPECT_NE(Form->Document(), document);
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
