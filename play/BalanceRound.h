#pragma once

#include "MapGeometry.h"
#include "TMapDocument.h"
#include "TPlayRound.h"

#include <array>
#include <cstdint>
#include <optional>

/// A count for every cell of the field.
using TCellCounts = std::array<std::array<int, MapRows>, MapCols>;

/// What one bot-against-bot round of a balance run came to.
struct TBalanceRound
{
    std::optional<TRoundEnd> End; ///< empty when the round reached the cap
    int Steps = 0;
    int ItemsPicked = 0;
    int SelfTraps = 0; ///< players caught by their own balloons alone, as TRoundTally tells
};

/// Where players of many rounds were caught, and where they stood while free (in steps).
struct TRoundHeat
{
    TCellCounts Traps{};
    TCellCounts Time{};
};

/// Adds `heat` to `sum`, cell by cell.
void AddHeat(TRoundHeat &sum, const TRoundHeat &heat);

/// The seeds of round `index` of a run from `seed`: the item draw's, then each bot's.
struct TRoundSeeds
{
    std::uint64_t Items = 0;
    std::array<std::uint64_t, 2> Bots{};
};
TRoundSeeds BalanceRoundSeeds(std::uint64_t seed, int index);

/// Plays one round with a bot in each seat until it ends or has run `cap` steps, adding its
/// traps and time to `heat`. Requires both starts inside the field.
TBalanceRound PlayBalanceRound(const TMapDocument &map, const TRoundSeeds &seeds, int cap, TRoundHeat &heat);
