#include "TRoundTally.h"

#include "PlayRules.h"

#include <algorithm>

namespace
{
// A balloon this near (cells walked, walls aside) may close the way out of a pocket.
constexpr int ShutInCells = 3;

bool ShutIn(const TPlayRound &round, TPlayCell cell, int other)
{
    return std::any_of(round.Balloons().begin(), round.Balloons().end(), [&](const TBalloon &balloon) {
        return balloon.Owner == other && Manhattan(balloon.Cell, cell) <= ShutInCells;
    });
}
} // namespace

TRoundTally::TRoundTally(TBalanceRound &result, TRoundHeat &heat)
    : FResult(result), FHeat(heat), FLastBurst{-BlastSteps, -BlastSteps}
{
}

void TRoundTally::Keys(const TPlayRound &round, int step)
{
    for (const TPlayerState &player : round.Players())
        if (!player.TrappedAt) {
            const TPlayCell cell = player.CellAt(step);
            ++FHeat.Time[cell.Col][cell.Row];
        }
}

// A trap is a player's own doing when the other's balloons took no part: none burst in the
// last blast's time, and none lies near enough to have shut its way out (a player caught by
// its own blast in a pocket the other closed with balloons was cornered).
void TRoundTally::Event(const TPlayRound &round, int step, const TPlayEvent &event)
{
    switch (event.Kind) {
    case TPlayEventKind::Balloon:
        FOwner[event.Cell.Col][event.Cell.Row] = event.Player;
        break;
    case TPlayEventKind::Burst:
        FLastBurst[static_cast<std::size_t>(FOwner[event.Cell.Col][event.Cell.Row])] = step;
        break;
    case TPlayEventKind::Trap: {
        ++FHeat.Traps[static_cast<std::size_t>(event.Player)][event.Cell.Col][event.Cell.Row];
        const int other = 1 - event.Player;
        if (step - FLastBurst[static_cast<std::size_t>(other)] >= BlastSteps && !ShutIn(round, event.Cell, other))
            ++FResult.SelfTraps;
        break;
    }
    case TPlayEventKind::Pick:
        ++FResult.ItemsPicked;
        break;
    default:
        break;
    }
}
