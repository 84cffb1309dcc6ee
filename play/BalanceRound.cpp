#include "BalanceRound.h"

#include "PlayRules.h"
#include "PlayScript.h"
#include "TPlayBot.h"
#include "TSplitMix64.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int ShutInCells = 3;

// Tells whose doing a trap is: a player's own when the other's balloons took no part, none of
// them bursting in the last blast's time and none lying near enough to shut its way out (a
// player caught by its own blast in a pocket the other closed with balloons was cornered).
class TRoundTally
{
public:
    TRoundTally(TBalanceRound &result, TRoundHeat &heat) : FResult(result), FHeat(heat) {}

    void Keys(const TPlayRound &round, int step)
    {
        for (const TPlayerState &player : round.Players())
            if (!player.TrappedAt) {
                const TPlayCell cell = player.CellAt(step);
                ++FHeat.Time[cell.Col][cell.Row];
            }
    }

    void Event(const TPlayRound &round, int step, const TPlayEvent &event)
    {
        switch (event.Kind) {
        case TPlayEventKind::Balloon:
            FOwner[event.Cell.Col][event.Cell.Row] = event.Player;
            break;
        case TPlayEventKind::Burst:
            FLastBurst[FOwner[event.Cell.Col][event.Cell.Row]] = step;
            break;
        case TPlayEventKind::Trap:
            ++FHeat.Traps[event.Cell.Col][event.Cell.Row];
            if (step - FLastBurst[1 - event.Player] >= BlastSteps && !ShutIn(round, event.Cell, 1 - event.Player))
                ++FResult.SelfTraps;
            break;
        case TPlayEventKind::Pick:
            ++FResult.ItemsPicked;
            break;
        default:
            break;
        }
    }

private:
    // Whether one of `other`'s balloons lies within a few cells of `cell`, where it may close
    // the way out of a pocket.
    static bool ShutIn(const TPlayRound &round, TPlayCell cell, int other)
    {
        return std::any_of(round.Balloons().begin(), round.Balloons().end(), [&](const TBalloon &balloon) {
            return balloon.Owner == other &&
                   std::abs(balloon.Cell.Col - cell.Col) + std::abs(balloon.Cell.Row - cell.Row) <= ShutInCells;
        });
    }

    TBalanceRound &FResult;
    TRoundHeat &FHeat;
    TCellCounts FOwner{};
    std::array<int, 2> FLastBurst{-BlastSteps, -BlastSteps};
};
} // namespace

void AddHeat(TRoundHeat &sum, const TRoundHeat &heat)
{
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row) {
            sum.Traps[col][row] += heat.Traps[col][row];
            sum.Time[col][row] += heat.Time[col][row];
        }
}

TRoundSeeds BalanceRoundSeeds(std::uint64_t seed, int index)
{
    const std::uint64_t itemSeed = seed + static_cast<std::uint64_t>(index);
    TSplitMix64 bots(~itemSeed);
    const std::uint64_t first = bots.Next();
    return {itemSeed, {first, bots.Next()}};
}

TBalanceRound PlayBalanceRound(const TMapDocument &map, const TRoundSeeds &seeds, int cap, TRoundHeat &heat)
{
    TBalanceRound result;
    TRoundTally tally(result, heat);
    TPlayRound round(map, seeds.Items);
    std::array bots = {TPlayBot(0, seeds.Bots[0]), TPlayBot(1, seeds.Bots[1])};
    PlayScriptAndBots(
        round, {}, bots, cap, [&](int step, std::span<const TKeyChange>) { tally.Keys(round, step); },
        [&](int step, const TPlayEvent &event) { tally.Event(round, step, event); });
    result.End = round.End();
    result.Steps = round.Steps();
    return result;
}
