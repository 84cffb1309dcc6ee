#pragma once

#include "MapGeometry.h"
#include "TPlayRound.h"

#include <array>
#include <cstdint>
#include <optional>

/// A count for every cell of the field, wide enough for any number of rounds of any length.
using TCellCounts = std::array<std::array<std::int64_t, MapRows>, MapCols>;

/// A catch this near its start (cells along the grid, walls aside) counts as one near the start.
inline constexpr int NearStartCells = 3;

/// What one player did in one round, as TRoundTally tells: the means to win.
struct TRoundMeans
{
    int Items = 0;
    std::optional<int> FirstItemStep;
    std::optional<int> OpenGroundStep; ///< the first step it stood on open ground
    int DeadEndSteps = 0;              ///< steps it stood in a dead end while free
    bool CaughtNearStart = false;      ///< last caught within NearStartCells of its start
};

/// What one bot-against-bot round of a balance run came to.
struct TBalanceRound
{
    std::optional<TRoundEnd> End; ///< empty when the round reached the cap
    int Steps = 0;
    int ItemsPicked = 0;
    int SelfTraps = 0; ///< players caught by their own balloons alone, as TRoundTally tells
    std::array<TRoundMeans, 2> Players{};
};

/// Where players of many rounds were caught, and where they stood while free (in steps).
struct TRoundHeat
{
    std::array<TCellCounts, 2> Traps{}; ///< by the player caught: the first start's, the second's
    TCellCounts Time{};

    /// Where either player was caught.
    TCellCounts AllTraps() const;
};

/// Adds `heat` to `sum`, cell by cell.
void AddHeat(TRoundHeat &sum, const TRoundHeat &heat);
