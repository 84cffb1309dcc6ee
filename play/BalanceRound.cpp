/*
 * Derives each round's seeds from the run seed and the round index, and plays one bot-against-bot
 * round. A tally writes the runner's key and event hooks into the result and into the heat.
 */
#include "BalanceRound.h"

#include "TPlayBot.h"
#include "TRoundRunner.h"
#include "TRoundTally.h"
#include "TSplitMix64.h"

TRoundSeeds BalanceRoundSeeds(std::uint64_t seed, int index)
{
    // Round 7 of seed 1 draws its items from 8.
    const std::uint64_t itemSeed = seed + static_cast<std::uint64_t>(index);
    // The bots' generator starts from the bitwise complement of the item seed, so both bot seeds
    // follow from the round's seed alone.
    TSplitMix64 bots(~itemSeed);
    const std::uint64_t first = bots.Next();
    return {itemSeed, {first, bots.Next()}};
}

TBalanceRound PlayBalanceRound(const TMapDocument &map, const TRoundSeeds &seeds, int cap, TRoundHeat &heat,
                               TBotLevel level)
{
    TBalanceRound result;
    TRoundTally tally(result, heat);
    TPlayRound round(map, seeds.Items);
    TPlayBot first(0, seeds.Bots[0], level);
    TPlayBot second(1, seeds.Bots[1], level);
    TRoundRunner(round, {&first, &second})
        .Run(cap, {.Keys = [&](int step, std::span<const TKeyChange>) { tally.Keys(round, step); },
                   .Event = [&](int step, const TPlayEvent &event) { tally.Event(round, step, event); }});
    // End and Steps are read once Run has returned, after the round finished or reached `cap`.
    result.End = round.End();
    result.Steps = round.Steps();
    return result;
}
