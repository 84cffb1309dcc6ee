// Water spheres and the end of the round: traps and pops after the walks, time-outs and
// players out at the end of a step.
#include "TPlayRound.h"

void TPlayRound::TrapPlayers()
{
    for (int player = 0; player < 2; ++player) {
        TPlayerState &state = FPlayers[player];
        const TPlayCell cell = state.CellAt(FStep);
        if (!state.TrappedAt && Covered(cell)) {
            state.TrappedAt = FStep;
            Report(TPlayEventKind::Trap, player, cell);
        }
    }
}

// Only an untrapped player pops a sphere by touch, so two players caught together stay so.
void TPlayRound::PopSpheres()
{
    for (int player = 0; player < 2; ++player) {
        TPlayerState &state = FPlayers[player];
        const TPlayerState &other = FPlayers[1 - player];
        if (state.TrappedAt && !state.PoppedAt && !other.TrappedAt && other.CellAt(FStep) == state.CellAt(FStep)) {
            state.PoppedAt = FStep;
            Report(TPlayEventKind::Pop, player, {});
        }
    }
}

void TPlayRound::TimeOutSpheres()
{
    for (int player = 0; player < 2; ++player) {
        TPlayerState &state = FPlayers[player];
        if (state.TrappedAt && !state.PoppedAt && *state.TrappedAt + SphereSteps == FStep) {
            state.PoppedAt = FStep;
            Report(TPlayEventKind::Pop, player, {});
        }
    }
}

void TPlayRound::PutPlayersOut()
{
    for (int player = 0; player < 2; ++player) {
        TPlayerState &state = FPlayers[player];
        if (state.PoppedAt && *state.PoppedAt + SphereBurstSteps == FStep) {
            state.Out = true;
            Report(TPlayEventKind::Out, player, {});
        }
    }
    const bool firstOut = FPlayers[0].Out;
    const bool secondOut = FPlayers[1].Out;
    if (!firstOut && !secondOut)
        return;
    FEnd = TRoundEnd{FStep, firstOut && secondOut ? std::nullopt : std::optional<int>(firstOut ? 1 : 0)};
    Report(TPlayEventKind::End, FEnd->Winner.value_or(-1), {});
}
