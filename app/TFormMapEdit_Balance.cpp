// F8: the balance report of the map as it is, and its heatmap over the field until the map
// changes or F8 or Esc hides it.

#include "TFormMapEdit.h"

void TFormMapEdit::ActionBalanceExecute()
{
    if (FHeatmap) {
        FHeatmap.reset();
        return;
    }
    if (!StartsInsideField())
        return;
    // TODO the rounds, once the balance runner is merged
}

void TFormMapEdit::ActionHideHeatmapExecute()
{
    FHeatmap.reset();
}
