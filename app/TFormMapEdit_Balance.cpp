// F8: the balance report of the map as it is, unsaved edits included, and its heatmap of
// where players were caught over the field until the map changes or F8 or Esc hides it.

#include "TFormMapEdit.h"

#include "BalanceTexts.h"
#include "TBalanceProgress.h"
#include "TDialogs.h"

void TFormMapEdit::ActionBalanceExecute()
{
    if (FHeatmap) {
        FHeatmap.reset();
        return;
    }
    if (!StartsInsideField())
        return;
    const std::optional<TBalanceReport> report = TBalanceProgress(FDocument, BalanceOptions, this).Run();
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
