/*
 * Runs a breadth-first search from a start cell over the field, timing when each cell would be
 * entered at a given walk speed and keeping only moves the danger map leaves clear. It counts the
 * reached cells SafeToStay accepts. Search sets the shared state (danger map, timing, direction
 * order, distances, queue) that SearchOn then consumes one cell per call. A neighbour table built
 * at compile time replaces bounds checks.
 */
#include "TSafeRoutes.h"

#include <algorithm>

namespace
{
// The cells next to each cell, by index (column * MapRows + row) and direction; -1 off the field.
struct TNeighbours
{
    std::array<std::array<int, 4>, TSafeRoutes::AllCells> Of{};

    constexpr TNeighbours()
    {
        for (int col = 0; col < MapCols; ++col)
            for (int row = 0; row < MapRows; ++row)
                for (const TDirection direction : AllDirections) {
                    const TPlayCell next = Neighbour({col, row}, direction);
                    Of[static_cast<std::size_t>(CellIndex({col, row}))][static_cast<std::size_t>(direction)] =
                        Inside(next) ? CellIndex(next) : -1;
                }
    }
};
constexpr TNeighbours Neighbours;
} // namespace

int TSafeRoutes::Search(const TDangerMap &danger, TPlayCell start, int step, int walkSteps,
                        const TDirectionOrder &order, int enoughSafe)
{
    FDanger = &danger;
    FStep = step;
    FWalkSteps = walkSteps;
    FOrder = order;
    int *distance = FDistance[0].data();
    // -1 marks a cell as not yet reached.
    std::fill(distance, distance + AllCells, -1);
    FCells.clear();
    FCells.push_back(start);
    FNext = 0;
    distance[CellIndex(start)] = 0;
    FEnters[start.Col][start.Row] = step;
    FSafe = SafeToStay(start) ? 1 : 0;
    // Stops as soon as enoughSafe safe cells are found or the queue runs dry, so the result may
    // fall short of enoughSafe.
    while (FSafe < enoughSafe && SearchOn())
        ;
    return FSafe;
}

bool TSafeRoutes::SearchOn() const
{
    if (FNext == FCells.size())
        return false;
    int *distance = FDistance[0].data();
    int *enters = FEnters[0].data();
    TDirection *first = FFirst[0].data();
    const int from = CellIndex(FCells[FNext++]);
    const int walked = distance[from];
    // The player leaves a cell `walked` walks after `step` and enters the next half a walk later.
    // With step 100, walkSteps 16 and walked 2, the cell must be clear over steps 132 to 139, and
    // the next cell over 140 to 147, entered at 140.
    const int leaves = FStep + walked * FWalkSteps;
    const int half = FWalkSteps / 2;
    // A cell not clear while the player leaves it is a dead branch; returning true lets the search
    // go on with the rest of the queue.
    if (!FDanger->ClearAt(from, leaves, leaves + half - 1))
        return true;
    for (const TDirection direction : FOrder) {
        const int to = Neighbours.Of[static_cast<std::size_t>(from)][static_cast<std::size_t>(direction)];
        if (to < 0 || distance[to] >= 0 || !FDanger->OpenAt(to) ||
            !FDanger->ClearAt(to, leaves + half, leaves + FWalkSteps - 1))
            continue;
        distance[to] = walked + 1;
        enters[to] = leaves + half;
        // Each reached cell inherits the first move from the start, so any cell found tells which
        // way to set off.
        first[to] = walked == 0 ? direction : first[from];
        const TPlayCell cell{to / MapRows, to % MapRows};
        FCells.push_back(cell);
        FSafe += SafeToStay(cell) ? 1 : 0;
    }
    return true;
}
