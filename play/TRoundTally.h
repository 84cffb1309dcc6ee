#pragma once

#include "RoundResults.h"
#include "TPlayRound.h"

#include <array>
#include <cstdint>

/// What a balance run keeps of one round as it is played: where the free players stood, where
/// players were caught, the items picked, the traps that were a player's own doing, and each
/// player's means to win (items, open ground, dead ends, a catch near its start).
///
/// On the field as it stands (an object is in the way, a balloon is not): a dead end is an open
/// cell with at most one open neighbour, or one that leads only to dead ends (what is left
/// peeled off, cell by cell); open ground is a cell that is no dead end, has three or four
/// open neighbours, and lies in the largest region of open cells joined side by side (not in
/// a room objects shut in).
class TRoundTally
{
public:
    TRoundTally(TBalanceRound &result, TRoundHeat &heat);

    /// Counts where the free players stand during `step`; the first call takes their starts.
    void Keys(const TPlayRound &round, int step);
    /// Counts `event` of `step`, with `round` as that step left it.
    void Event(const TPlayRound &round, int step, const TPlayEvent &event);

    enum class TGround : std::uint8_t { Blocked, DeadEnd, Between, Open };
    using TGrounds = std::array<std::array<TGround, MapRows>, MapCols>;
    /// How each cell of `grid` counts, by the rule above.
    static TGrounds Grounds(const TMapGrid &grid);

private:
    TBalanceRound &FResult;
    TRoundHeat &FHeat;
    std::array<std::array<int, MapRows>, MapCols> FOwner{}; ///< who dropped the balloon on the cell
    std::array<int, 2> FLastBurst;
    std::array<std::optional<TPlayCell>, 2> FStarts;
    static void KeepOpenGroundToTheLargestRegion(const TMapGrid &grid, TGrounds &grounds);

    TGrounds FGrounds{};
    bool FGroundsStale = true; ///< an object burnt or moved since they were worked out
};
