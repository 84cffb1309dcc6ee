#include "TDangerMap.h"

#include "MapCells.h"
#include "PlayRules.h"

#include <algorithm>

void TDangerMap::Build(const TPlayRound &round, std::span<const TBalloon> extra)
{
    Prepare(round);
    for (const TBalloon &balloon : extra)
        AddBalloon(round, balloon);
    BurstAll(round);
}

void TDangerMap::Prepare(const TPlayRound &round)
{
    Reset(round);
    for (const TBalloon &balloon : round.Balloons())
        AddBalloon(round, balloon);
}

void TDangerMap::Build(const TDangerMap &prepared, const TPlayRound &round, std::span<const TBalloon> extra)
{
    *this = prepared;
    for (const TBalloon &balloon : extra)
        AddBalloon(round, balloon);
    BurstAll(round);
}

// Bursts in the order they happen, so a chain gives each balloon the earliest step.
void TDangerMap::BurstAll(const TPlayRound &round)
{
    for (std::size_t next = NextBurst(); next < FBursts.size(); next = NextBurst()) {
        FBursts[next].Done = true;
        Burst(round, FBursts[next]);
    }
}

void TDangerMap::Reset(const TPlayRound &round)
{
    for (auto &column : FFrom)
        column.fill(Never);
    for (auto &column : FUntil)
        column.fill(-1);
    for (auto &column : FBalloon)
        column.fill(-1);
    for (auto &column : FClearedAt)
        column.fill(Never);
    for (auto &column : FItem)
        column.fill(false);
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            FOpen[col][row] = !HasObject(round.Grid()[col][row]);
    FBursts.clear();
    for (const TItem &item : round.Items())
        FItem[item.Cell.Col][item.Cell.Row] = true;
    for (const TBlastCell &blast : round.Blasts())
        Cover(blast.Cell, blast.MadeAt, blast.MadeAt + BlastSteps - 1);
}

void TDangerMap::AddBalloon(const TPlayRound &round, const TBalloon &balloon)
{
    FBalloon[balloon.Cell.Col][balloon.Cell.Row] = static_cast<int>(FBursts.size());
    FOpen[balloon.Cell.Col][balloon.Cell.Row] = false;
    FBursts.push_back({balloon.Cell, round.Players()[balloon.Owner].Range, balloon.DroppedAt + FuseSteps});
}

std::size_t TDangerMap::NextBurst() const
{
    std::size_t best = FBursts.size();
    for (std::size_t i = 0; i < FBursts.size(); ++i)
        if (!FBursts[i].Done && (best == FBursts.size() || FBursts[i].At < FBursts[best].At))
            best = i;
    return best;
}

// As the rules do: an arm stops at the edge, at a balloon (bursting it), at an object it
// cannot destroy, and just after an object or item it burns. What burns in an earlier step
// no longer stops a later arm.
void TDangerMap::Burst(const TPlayRound &round, const TBurst &burst)
{
    const int last = burst.At + BlastSteps - 1;
    Cover(burst.Cell, burst.At, last);
    for (const TDirection direction : AllDirections) {
        TPlayCell cell = burst.Cell;
        for (int length = 0; length < burst.Range; ++length) {
            cell = Neighbour(cell, direction);
            if (!Inside(cell))
                break;
            if (const int other = FBalloon[cell.Col][cell.Row]; other >= 0) {
                FBursts[other].At = std::min(FBursts[other].At, burst.At);
                break;
            }
            const TMapCell &object = round.Grid()[cell.Col][cell.Row];
            int &cleared = FClearedAt[cell.Col][cell.Row];
            const bool stops = cleared >= burst.At && (HasObject(object) || FItem[cell.Col][cell.Row]);
            if (stops && HasObject(object) && object.CanDestroy == 0)
                break;
            Cover(cell, burst.At, last);
            if (stops) {
                cleared = std::min(cleared, burst.At);
                break;
            }
        }
    }
}

void TDangerMap::Cover(TPlayCell cell, int first, int last)
{
    FFrom[cell.Col][cell.Row] = std::min(FFrom[cell.Col][cell.Row], first);
    FUntil[cell.Col][cell.Row] = std::max(FUntil[cell.Col][cell.Row], last);
}
