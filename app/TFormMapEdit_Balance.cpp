// F8: the balance report of the map as it is, unsaved edits included, and its heatmap of
// where players were caught over the field until the map changes or F8 or Esc hides it.

#include "TFormMapEdit.h"

#include "BalanceTexts.h"
#include "LintTexts.h"
#include "TBalanceProgress.h"
#include "TDialogs.h"

#include <QRandomGenerator>

namespace
{
// Seeds short enough to read off the box and type into `mapctl balance --seed`.
constexpr quint64 SeedLimit = 1000000000;
} // namespace

bool TFormMapEdit::Judgeable()
{
    if (!StartsInsideField())
        return false;
    const std::optional<TLintProblem> problem = UnjudgeableProblem(FDocument);
    if (problem)
        FDialogs.Information(this, QStringLiteral("无法分析这张地图的平衡：%1。").arg(LintProblemText(*problem)));
    return !problem;
}

void TFormMapEdit::ActionBalanceExecute()
{
    if (FHeatmap) {
        FHeatmap.reset();
        return;
    }
    if (!Judgeable())
        return;
    BalanceOptions.Seed = QRandomGenerator::global()->bounded(quint64{1}, SeedLimit);
    std::optional<TBalanceReport> report;
    try {
        report = TBalanceProgress(FDocument, BalanceOptions, this).Run();
    } catch (const EBalanceThreads &error) {
        FDialogs.Critical(this,
                          QStringLiteral("无法启动平衡分析的线程：%1").arg(QString::fromStdString(error.Reason())));
        return;
    }
    if (!report)
        return;
    // Over the field before the box opens, so the box is read beside it.
    FHeatmap.emplace();
    FHeatmap->Of = FDocument;
    FHeatmap->Traps = report->Heat.Traps;
    FDialogs.Report(this, BalanceSummary(*report), BalanceDetails(*report));
}

void TFormMapEdit::ActionHideHeatmapExecute()
{
    FHeatmap.reset();
}
