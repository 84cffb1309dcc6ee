/*
 * Sums heat counts cell by cell: AllTraps merges both players' catch counts into one grid, and
 * AddHeat adds one round's catches and free-standing time into a running total.
 */
#include "RoundResults.h"

namespace
{
void AddCounts(TCellCounts &sum, const TCellCounts &counts)
{
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            sum[col][row] += counts[col][row];
}
} // namespace

TCellCounts TRoundHeat::AllTraps() const
{
    TCellCounts all = Traps[0];
    AddCounts(all, Traps[1]);
    return all;
}

void AddHeat(TRoundHeat &sum, const TRoundHeat &heat)
{
    for (std::size_t player = 0; player < heat.Traps.size(); ++player)
        AddCounts(sum.Traps[player], heat.Traps[player]);
    AddCounts(sum.Time, heat.Time);
}
