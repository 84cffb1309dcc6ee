// Balloons and blasts: the drops and bursts early in a step, and the blasts' end late in it.
#include "TPlayRound.h"

#include <algorithm>

namespace
{
// Up and Down arms are drawn as Vertical pieces, Left and Right as Horizontal.
TBlastPiece MiddlePiece(TDirection direction)
{
    return direction == TDirection::Up || direction == TDirection::Down ? TBlastPiece::Vertical
                                                                        : TBlastPiece::Horizontal;
}

TBlastPiece EndPiece(TDirection direction)
{
    switch (direction) {
    case TDirection::Up:
        return TBlastPiece::EndUp;
    case TDirection::Down:
        return TBlastPiece::EndDown;
    case TDirection::Left:
        return TBlastPiece::EndLeft;
    case TDirection::Right:
        return TBlastPiece::EndRight;
    }
    // The switch returns for each of the four directions, so Centre comes back only for a value
    // outside them.
    return TBlastPiece::Centre;
}
} // namespace

// Player 0 goes first, so when both stand on one cell and press together, only player 0's balloon
// is dropped: player 1's TryDrop then finds FBalloonAt set.
void TPlayRound::DropBalloons()
{
    for (int player = 0; player < 2; ++player) {
        TControls &controls = FControls[player];
        if (controls.Bomb && TryDrop(player))
            Report(TPlayEventKind::Balloon, player, FBalloons.back().Cell);
        // A press lasts one step: it is cleared whether or not the drop worked, so a refused drop
        // is never retried later.
        controls.Bomb = false;
    }
}

bool TPlayRound::TryDrop(int player)
{
    const TPlayerState &state = FPlayers[player];
    // A walking player drops on the cell CellAt gives for this step, not necessarily on From.
    const TPlayCell cell = state.CellAt(FStep);
    // Refused when trapped, when a balloon already lies on the cell, or when the player's balloons
    // on the field reach Capacity (with Capacity 2 and two down, none until one bursts).
    if (state.TrappedAt || FBalloonAt[cell.Col][cell.Row] || BalloonsOf(player) >= state.Capacity)
        return false;
    // DropBalloons reports FBalloons.back(), which relies on this push_back being the last change.
    FBalloons.push_back({cell, player, FStep});
    FBalloonAt[cell.Col][cell.Row] = true;
    return true;
}

int TPlayRound::BalloonsOf(int player) const
{
    return static_cast<int>(
        std::count_if(FBalloons.begin(), FBalloons.end(), [player](const TBalloon &b) { return b.Owner == player; }));
}

// Every arm sees the field as the step found it: what the arms reach is only listed while
// they spread, and removed once all of them have.
void TPlayRound::BurstBalloons()
{
    FBursting.clear();
    FDestroyed.clear();
    FBurnt.clear();
    QueueFusesThatEnd();
    // An index loop, not a range-for: BlastArm may append balloons it reaches to FBursting, and
    // they burst in this same step. The find_if always succeeds because no balloon leaves
    // FBalloons before ClearBurstRemains.
    for (std::size_t next = 0; next < FBursting.size(); ++next) {
        const TPlayCell cell = FBursting[next];
        Blast(*std::find_if(FBalloons.begin(), FBalloons.end(), [cell](const TBalloon &b) { return b.Cell == cell; }));
    }
    // With nothing bursting, no events are reported and no random draw is taken.
    if (FBursting.empty())
        return;
    // The chain order is lost here on purpose: bursts are reported in FileOrderLess order. Later
    // steps use FBursting only as a set.
    std::sort(FBursting.begin(), FBursting.end(), FileOrderLess);
    for (const TPlayCell cell : FBursting)
        Report(TPlayEventKind::Burst, 0, cell);
    // Two arms can reach one object from opposite sides; sorting brings duplicates together so
    // unique leaves one report and one item draw each.
    std::sort(FDestroyed.begin(), FDestroyed.end(), FileOrderLess);
    FDestroyed.erase(std::unique(FDestroyed.begin(), FDestroyed.end()), FDestroyed.end());
    for (const TPlayCell cell : FDestroyed)
        Report(TPlayEventKind::Destroy, 0, cell);
    ClearBurstRemains();
    // Runs after the remains are cleared and uses FDestroyed's sorted order for its draws.
    DrawItems();
}

// Equality, not >=, so each balloon is queued only in the one step its fuse ends; balloons burst
// earlier by a chain are already gone.
void TPlayRound::QueueFusesThatEnd()
{
    for (const TBalloon &balloon : FBalloons)
        if (balloon.DroppedAt + FuseSteps == FStep)
            FBursting.push_back(balloon.Cell);
}

void TPlayRound::Blast(const TBalloon &balloon)
{
    FBlasts.push_back({balloon.Cell, TBlastPiece::Centre, FStep});
    // The cell stays covered through FStep + BlastSteps - 1; EndBlasts drops the piece at MadeAt +
    // BlastSteps, so a blast made in step 100 with BlastSteps 30 covers steps 100 to 129.
    FCoveredUntil[balloon.Cell.Col][balloon.Cell.Row] = FStep + BlastSteps - 1;
    for (const TDirection direction : AllDirections)
        BlastArm(balloon, direction);
}

void TPlayRound::BlastArm(const TBalloon &balloon, TDirection direction)
{
    const std::size_t first = FBlasts.size();
    TPlayCell cell = balloon.Cell;
    // Range is the owner's at the moment of the burst, so items picked after the drop lengthen
    // this balloon's arms.
    for (int length = 0; length < FPlayers[balloon.Owner].Range; ++length) {
        cell = Neighbour(cell, direction);
        if (!Inside(cell))
            break;
        // The arm stops short of a balloon and draws no piece on it; that balloon bursts with its
        // own blast. Balloons already bursting keep FBalloonAt set until ClearBurstRemains, so
        // arms stop at them too and QueueBurst skips them.
        if (FBalloonAt[cell.Col][cell.Row]) {
            QueueBurst(cell);
            break;
        }
        const bool object = HoldsObject(cell);
        // An object that cannot be destroyed stops the arm before its cell; a destructible one is
        // covered and stops it there.
        if (object && FGrid[cell.Col][cell.Row].CanDestroy == 0)
            break;
        FBlasts.push_back({cell, MiddlePiece(direction), FStep});
        FCoveredUntil[cell.Col][cell.Row] = FStep + BlastSteps - 1;
        // The object stays on the grid until ClearBurstRemains, so any later arm in this step
        // still stops at it.
        if (object || FItemAt[cell.Col][cell.Row]) {
            (object ? FDestroyed : FBurnt).push_back(cell);
            break;
        }
    }
    // Only pieces of this arm come after `first`, so the centre is never retyped; an arm blocked
    // at its first cell gets no end piece.
    if (FBlasts.size() > first)
        FBlasts.back().Piece = EndPiece(direction);
}

void TPlayRound::QueueBurst(TPlayCell cell)
{
    if (std::find(FBursting.begin(), FBursting.end(), cell) == FBursting.end())
        FBursting.push_back(cell);
}

void TPlayRound::ClearBurstRemains()
{
    for (const TPlayCell cell : FBursting)
        FBalloonAt[cell.Col][cell.Row] = false;
    // FBalloonAt serves as the set of survivors: a balloon is kept only while its cell is still
    // flagged.
    std::erase_if(FBalloons, [this](const TBalloon &b) { return !FBalloonAt[b.Cell.Col][b.Cell.Row]; });
    for (const TPlayCell cell : FDestroyed) {
        TMapCell &object = FGrid[cell.Col][cell.Row];
        object.ObjectIndex = 0;
        object.CanMove = 0;
        object.CanDestroy = 0;
    }
    for (const TPlayCell cell : FBurnt)
        FItemAt[cell.Col][cell.Row] = false;
    std::erase_if(FItems, [this](const TItem &item) { return !FItemAt[item.Cell.Col][item.Cell.Row]; });
}

bool TPlayRound::Covered(TPlayCell cell) const
{
    return FCoveredUntil[cell.Col][cell.Row] >= FStep;
}

// Only the drawn pieces go; Covered reads FCoveredUntil and needs no cleanup.
void TPlayRound::EndBlasts()
{
    std::erase_if(FBlasts, [this](const TBlastCell &blast) { return blast.MadeAt + BlastSteps <= FStep; });
}
