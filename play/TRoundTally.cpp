#include "TRoundTally.h"

#include "PlayRules.h"

#include <algorithm>
#include <vector>

namespace
{
// A balloon this near (cells walked, walls aside) may close the way out of a pocket.
constexpr int ShutInCells = 3;
constexpr int OpenGroundNeighbours = 3;

bool ShutIn(const TPlayRound &round, TPlayCell cell, int other)
{
    return std::any_of(round.Balloons().begin(), round.Balloons().end(), [&](const TBalloon &balloon) {
        return balloon.Owner == other && Manhattan(balloon.Cell, cell) <= ShutInCells;
    });
}

bool Free(const TMapGrid &grid, TPlayCell cell)
{
    return Inside(cell) && grid[cell.Col][cell.Row].ObjectIndex == 0;
}
} // namespace

TRoundTally::TRoundTally(TBalanceRound &result, TRoundHeat &heat)
    : FResult(result), FHeat(heat), FLastBurst{-BlastSteps, -BlastSteps}
{
}

// Numbers the regions of free cells joined side by side, and takes open ground from every
// region but the largest: a room shut in by objects is no open ground however wide.
void TRoundTally::KeepOpenGroundToTheLargestRegion(const TMapGrid &grid, TGrounds &grounds)
{
    std::array<std::array<int, MapRows>, MapCols> region{};
    std::vector<int> sizes{0}; // by region number, from 1
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row) {
            if (!Free(grid, {col, row}) || region[col][row] != 0)
                continue;
            const int number = static_cast<int>(sizes.size());
            sizes.push_back(0);
            std::vector<TPlayCell> open{{col, row}};
            region[col][row] = number;
            while (!open.empty()) {
                const TPlayCell cell = open.back();
                open.pop_back();
                ++sizes.back();
                for (const TDirection direction : AllDirections) {
                    const TPlayCell next = Neighbour(cell, direction);
                    if (Free(grid, next) && region[next.Col][next.Row] == 0) {
                        region[next.Col][next.Row] = number;
                        open.push_back(next);
                    }
                }
            }
        }
    const auto largest = static_cast<int>(std::ranges::max_element(sizes) - sizes.begin());
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if (grounds[col][row] == TGround::Open && region[col][row] != largest)
                grounds[col][row] = TGround::Between;
}

// Peels the field like an onion from its loose ends: a free cell left with at most one free
// neighbour that is not yet peeled is a dead end, and so may its neighbour become.
TRoundTally::TGrounds TRoundTally::Grounds(const TMapGrid &grid)
{
    TGrounds grounds{};
    std::array<std::array<int, MapRows>, MapCols> left{};
    std::vector<TPlayCell> loose;
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row) {
            const TPlayCell cell{col, row};
            if (!Free(grid, cell))
                continue;
            left[col][row] = static_cast<int>(
                std::ranges::count_if(AllDirections, [&](TDirection d) { return Free(grid, Neighbour(cell, d)); }));
            grounds[col][row] = left[col][row] >= OpenGroundNeighbours ? TGround::Open : TGround::Between;
            if (left[col][row] <= 1)
                loose.push_back(cell);
        }
    while (!loose.empty()) {
        const TPlayCell cell = loose.back();
        loose.pop_back();
        grounds[cell.Col][cell.Row] = TGround::DeadEnd;
        for (const TDirection direction : AllDirections) {
            const TPlayCell next = Neighbour(cell, direction);
            if (Free(grid, next) && grounds[next.Col][next.Row] != TGround::DeadEnd && --left[next.Col][next.Row] == 1)
                loose.push_back(next);
        }
    }
    KeepOpenGroundToTheLargestRegion(grid, grounds);
    return grounds;
}

void TRoundTally::Keys(const TPlayRound &round, int step)
{
    if (FGroundsStale) {
        FGrounds = Grounds(round.Grid());
        FGroundsStale = false;
    }
    for (std::size_t player = 0; player < FStarts.size(); ++player) {
        const TPlayerState &state = round.Players()[player];
        const TPlayCell cell = state.CellAt(step);
        if (!FStarts[player])
            FStarts[player] = cell;
        if (state.TrappedAt)
            continue;
        ++FHeat.Time[cell.Col][cell.Row];
        TRoundMeans &means = FResult.Players[player];
        const TGround ground = FGrounds[cell.Col][cell.Row];
        if (ground == TGround::DeadEnd)
            ++means.DeadEndSteps;
        if (ground == TGround::Open && !means.OpenGroundStep)
            means.OpenGroundStep = step;
    }
}

// A trap is a player's own doing when the other's balloons took no part: none burst in the
// last blast's time, and none lies near enough to have shut its way out (a player caught by
// its own blast in a pocket the other closed with balloons was cornered).
void TRoundTally::Event(const TPlayRound &round, int step, const TPlayEvent &event)
{
    const auto player = static_cast<std::size_t>(event.Player);
    switch (event.Kind) {
    case TPlayEventKind::Balloon:
        FOwner[event.Cell.Col][event.Cell.Row] = event.Player;
        break;
    case TPlayEventKind::Burst:
        FLastBurst[static_cast<std::size_t>(FOwner[event.Cell.Col][event.Cell.Row])] = step;
        break;
    case TPlayEventKind::Destroy:
    case TPlayEventKind::Push:
        FGroundsStale = true;
        break;
    case TPlayEventKind::Trap: {
        ++FHeat.Traps[player][event.Cell.Col][event.Cell.Row];
        const int other = 1 - event.Player;
        if (step - FLastBurst[static_cast<std::size_t>(other)] >= BlastSteps && !ShutIn(round, event.Cell, other))
            ++FResult.SelfTraps;
        FResult.Players[player].CaughtNearStart =
            FStarts[player] && Manhattan(event.Cell, *FStarts[player]) <= NearStartCells;
        break;
    }
    case TPlayEventKind::Pick: {
        ++FResult.ItemsPicked;
        TRoundMeans &means = FResult.Players[player];
        ++means.Items;
        if (!means.FirstItemStep)
            means.FirstItemStep = step;
        break;
    }
    default:
        break;
    }
}
