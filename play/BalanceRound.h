#pragma once

#include "BotLevel.h"
#include "RoundResults.h"
#include "TMapDocument.h"

#include <array>
#include <cstdint>

/// The seeds of round `index` of a run from `seed`: the item draw's, then each bot's.
struct TRoundSeeds
{
    std::uint64_t Items = 0;
    std::array<std::uint64_t, 2> Bots{};
};
TRoundSeeds BalanceRoundSeeds(std::uint64_t seed, int index);

/// Plays one round with a bot of `level` in each seat until it ends or has run `cap` steps,
/// adding its traps and time to `heat`. Requires both starts inside the field.
TBalanceRound PlayBalanceRound(const TMapDocument &map, const TRoundSeeds &seeds, int cap, TRoundHeat &heat,
                               TBotLevel level = TBotLevel::Expert);
