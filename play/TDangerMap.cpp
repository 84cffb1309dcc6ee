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
    FNow = round.Steps();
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
    FNow = round.Steps();
    for (auto &column : FFrom)
        column.fill(Never);
    for (auto &column : FUntil)
        column.fill(-1);
    for (auto &column : FBalloon)
        column.fill(-1);
    for (auto &column : FClearedAt)
        column.fill(Never);
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            FOpen[col][row] = !HasObject(round.Grid()[col][row]);
    FBursts.clear();
    FCovered.clear();
    for (const TBlastCell &blast : round.Blasts())
        Cover(blast.Cell, blast.MadeAt, blast.MadeAt + BlastSteps - 1);
}

void TDangerMap::AddBalloon(const TPlayRound &round, const TBalloon &balloon)
{
    FBalloon[balloon.Cell.Col][balloon.Cell.Row] = static_cast<int>(FBursts.size());
    FOpen[balloon.Cell.Col][balloon.Cell.Row] = false;
    const int range = round.Players()[balloon.Owner].Range + FExtraReach[static_cast<std::size_t>(balloon.Owner)];
    FBursts.push_back({balloon.Cell, std::min(range, MaxRange),
                       balloon.DroppedAt + FuseSteps + FFuseError[balloon.Cell.Col][balloon.Cell.Row]});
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
// cannot destroy, and just after an object it burns. What burns in an earlier step no longer
// stops a later arm. An item is taken to stop nothing: a player may pick it up before the
// blast comes, and a bot that counted on it as a shield walked behind it, picked it up on
// the way and was caught.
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
            const bool stops = cleared >= burst.At && HasObject(object);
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
    int &from = FFrom[cell.Col][cell.Row];
    int &until = FUntil[cell.Col][cell.Row];
    int &firstEnd = FFirstEnd[cell.Col][cell.Row];
    int &secondFrom = FSecondFrom[cell.Col][cell.Row];
    if (until < 0)
        FCovered.push_back(CellIndex(cell));
    // The spans the cell has that are not over, and the new one, in order of their start.
    std::array<std::array<int, 2>, 3> spans{};
    std::size_t count = 0;
    if (until >= FNow) {
        if (firstEnd >= FNow)
            spans[count++] = {from, firstEnd};
        if (secondFrom <= until)
            spans[count++] = {secondFrom, until};
    }
    spans[count++] = {first, last};
    std::sort(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(count));
    // Join spans that touch, then, while more than two are left, the two nearest in time.
    std::size_t kept = 0;
    for (std::size_t i = 1; i < count; ++i) {
        if (spans[i][0] <= spans[kept][1] + 1)
            spans[kept][1] = std::max(spans[kept][1], spans[i][1]);
        else
            spans[++kept] = spans[i];
    }
    count = kept + 1;
    if (count == 3) {
        const std::size_t join = spans[1][0] - spans[0][1] <= spans[2][0] - spans[1][1] ? 0 : 1;
        spans[join][1] = spans[join + 1][1];
        if (join == 0)
            spans[1] = spans[2];
        count = 2;
    }
    from = spans[0][0];
    firstEnd = spans[0][1];
    until = spans[count - 1][1];
    secondFrom = count == 2 ? spans[1][0] : until + 1;
}
