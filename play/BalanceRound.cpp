#include "BalanceRound.h"

#include "PlayRules.h"
#include "PlayScript.h"
#include "TPlayBot.h"
#include "TSplitMix64.h"

namespace
{
// Tells whose blasts burn: a trap while none of the other's balloons burst in the last
// blast's time is a player's own doing.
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

    void Event(int step, const TPlayEvent &event)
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
            if (step - FLastBurst[1 - event.Player] >= BlastSteps)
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
        [&](int step, const TPlayEvent &event) { tally.Event(step, event); });
    result.End = round.End();
    result.Steps = round.Steps();
    return result;
}
