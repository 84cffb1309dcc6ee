#pragma once

#include "RoundResults.h"
#include "TPlayRound.h"

#include <array>

/// What a balance run keeps of one round as it is played: where the free players stood, where
/// players were caught, the items picked, and the traps that were a player's own doing.
class TRoundTally
{
public:
    TRoundTally(TBalanceRound &result, TRoundHeat &heat);

    /// Counts where the free players stand during `step`.
    void Keys(const TPlayRound &round, int step);
    /// Counts `event` of `step`, with `round` as that step left it.
    void Event(const TPlayRound &round, int step, const TPlayEvent &event);

private:
    TBalanceRound &FResult;
    TRoundHeat &FHeat;
    std::array<std::array<int, MapRows>, MapCols> FOwner{}; ///< who dropped the balloon on the cell
    std::array<int, 2> FLastBurst;
};
