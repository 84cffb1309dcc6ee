// Walking and pushing, the middle of a step: after the bursts, before the traps.
#include "TPlayRound.h"

#include <algorithm>
#include <utility>

void TPlayRound::MoveWalkers()
{
    // The grid already holds a slid object at To, so only the finished slide record is dropped.
    std::erase_if(FSlides, [this](const TSlide &slide) { return slide.Start + slide.Steps <= FStep; });
    for (int player = 0; player < 2; ++player) {
        const TPlayerState &state = FPlayers[player];
        // FreeAt equals FStep exactly in the step a walk ends: a walk started in step 10 lasting 8
        // steps frees the player in step 18, who may set off again that same step, so walking does
        // not pause between cells.
        if (state.FreeAt(FStep) > FStep)
            continue;
        if (state.Walking())
            EndWalk(player);
        // `state` refers into FPlayers, so it already shows EndWalk's change; a trapped player
        // finishes its walk but starts no new one.
        if (!state.TrappedAt)
            StartWalkOrPush(player);
    }
}

void TPlayRound::EndWalk(int player)
{
    TPlayerState &state = FPlayers[player];
    state.From = state.To;
    state.WalkSteps = 0;
}

void TPlayRound::StartWalkOrPush(int player)
{
    TControls &controls = FControls[player];
    const std::optional<TDirection> direction = controls.Held.Current();
    const int pushSteps = controls.PushSteps;
    // Reset before any early return, so any step that does not push toward an object breaks the
    // count.
    controls.PushSteps = 0;
    if (!direction)
        return;
    TPlayerState &state = FPlayers[player];
    // The player turns even when the way ahead is blocked.
    state.Facing = *direction;
    // After EndWalk, From is the cell just reached.
    const TPlayCell next = Neighbour(state.From, *direction);
    if (!Inside(next) || FBalloonAt[next.Col][next.Row])
        return;
    if (!HoldsObject(next)) {
        StartWalk(player, next);
        return;
    }
    if (FGrid[next.Col][next.Row].CanMove == 0)
        return;
    // The count goes on only while the same direction is held; a new direction starts it again at
    // 1.
    controls.PushSteps = controls.PushDirection == *direction ? pushSteps + 1 : 1;
    controls.PushDirection = *direction;
    if (controls.PushSteps >= PushHoldSteps && TryPush(player, *direction, next))
        controls.PushSteps = 0;
}

bool TPlayRound::TryPush(int player, TDirection direction, TPlayCell object)
{
    const TPlayCell beyond = Neighbour(object, direction);
    if (!CanTakePushedObject(beyond))
        return false;
    TMapCell &from = FGrid[object.Col][object.Row];
    TMapCell &to = FGrid[beyond.Col][beyond.Row];
    // Every field moves at once and the old cell is zeroed, so the grid holds the object at its
    // new cell while the slide is still shown.
    to.ObjectIndex = std::exchange(from.ObjectIndex, 0);
    to.CanMove = std::exchange(from.CanMove, 0);
    to.CanDestroy = std::exchange(from.CanDestroy, 0);
    to.Reserved[0] = std::exchange(from.Reserved[0], 0);
    to.Reserved[1] = std::exchange(from.Reserved[1], 0);
    // The slide lasts as long as the pusher's walk, so object and player move together; the player
    // then walks into the cell the object left.
    FSlides.push_back({object, beyond, FStep, WalkDuration(player)});
    Report(TPlayEventKind::Push, player, object, beyond);
    StartWalk(player, object);
    return true;
}

// Besides what the rules name, a cell that a blast covers or where an item is about to
// appear takes no object (an object never hides an item), nor does a cell a player is
// walking into (no player ends a walk inside an object).
bool TPlayRound::CanTakePushedObject(TPlayCell cell) const
{
    if (!Inside(cell) || HoldsObject(cell) || FBalloonAt[cell.Col][cell.Row] || FItemAt[cell.Col][cell.Row] ||
        Covered(cell) || HasHiddenItem(cell))
        return false;
    return std::none_of(FPlayers.begin(), FPlayers.end(), [this, cell](const TPlayerState &state) {
        return state.CellAt(FStep) == cell || state.To == cell;
    });
}

void TPlayRound::StartWalk(int player, TPlayCell to)
{
    TPlayerState &state = FPlayers[player];
    state.To = to;
    state.WalkStart = FStep;
    state.WalkSteps = WalkDuration(player);
    Report(TPlayEventKind::Walk, player, to);
}

int TPlayRound::WalkDuration(int player) const
{
    // Each skate shortens a walk by WalkStepsPerSkate steps from WalkStepsBase.
    return WalkStepsBase - WalkStepsPerSkate * FPlayers[player].Skates;
}
