#include "TSafeRoutes.h"

int TSafeRoutes::Search(const TDangerMap &danger, TPlayCell start, int step, int walkSteps,
                        const TDirectionOrder &order, int enoughSafe)
{
    FDanger = &danger;
    for (auto &column : FDistance)
        column.fill(-1);
    FCells.clear();
    FCells.push_back(start);
    FDistance[start.Col][start.Row] = 0;
    FEnters[start.Col][start.Row] = step;
    FSafe = SafeToStay(start) ? 1 : 0;
    const int half = walkSteps / 2;
    for (std::size_t next = 0; next < FCells.size() && FSafe < enoughSafe; ++next) {
        const TPlayCell from = FCells[next];
        const int distance = FDistance[from.Col][from.Row];
        const int leaves = step + distance * walkSteps;
        if (!danger.Clear(from, leaves, leaves + half - 1))
            continue;
        for (const TDirection direction : order) {
            const TPlayCell to = Neighbour(from, direction);
            if (!Inside(to) || Reached(to) || !danger.Open(to) ||
                !danger.Clear(to, leaves + half, leaves + walkSteps - 1))
                continue;
            FDistance[to.Col][to.Row] = distance + 1;
            FEnters[to.Col][to.Row] = leaves + half;
            FFirst[to.Col][to.Row] = distance == 0 ? direction : FFirst[from.Col][from.Row];
            FCells.push_back(to);
            FSafe += SafeToStay(to) ? 1 : 0;
        }
    }
    return FSafe;
}
