/*
 * Measures how much room the other player has to escape. Look must come first each step: it stores
 * the round, both danger maps and the other player's cell, free step and walk speed, and every
 * later call reads them. SafeNow and PlacesNow search once and keep their counts until the next
 * Look. SafeAfterDrop and PlacesAfter rebuild a trial map from the prepared one, with the given
 * drops added, on each call.
 */
#include "TCornering.h"

#include <algorithm>

void TCornering::Look(const TPlayRound &round, int attacker, const TDangerMap &prepared, const TDangerMap &danger)
{
    FRound = &round;
    FPrepared = &prepared;
    FAttacker = attacker;
    const TPlayerState &other = round.Players()[1 - attacker];
    // Only a free player is measured; when it is caught, the fields below keep the previous Look's
    // values.
    FHunting = !other.TrappedAt;
    if (!FHunting)
        return;
    // A walk under way cannot be turned: the other player is free to choose again where it ends.
    FCell = other.To;
    FFreeAt = other.FreeAt(round.Steps());
    FWalkSteps = WalkStepsBase - WalkStepsPerSkate * other.Skates;
    FDanger = &danger;
    // These caches are cleared so that this Look's first SafeNow and PlacesNow search afresh.
    FSafeNow = -1;
    FPlacesNow = -1;
}

int TCornering::SafeNow()
{
    if (FSafeNow < 0)
        FSafeNow = FRoutes.Search(*FDanger, FCell, FFreeAt, FWalkSteps, FixedDirectionOrder, Plenty);
    return FSafeNow;
}

const TSafeRoutes &TCornering::Routes()
{
    SafeNow();
    return FRoutes;
}

int TCornering::SafeAfterDrop(TPlayCell cell, int step)
{
    const TBalloon drop{cell, FAttacker, step};
    FTrial.Build(*FPrepared, *FRound, std::span(&drop, 1));
    return FTrialRoutes.Search(FTrial, FCell, FFreeAt, FWalkSteps, FixedDirectionOrder, Plenty);
}

int TCornering::PlacesNow(int until)
{
    if (FPlacesNow < 0)
        FPlacesNow = FEscape.Count(*FDanger, FCell, FFreeAt, FWalkSteps, until);
    return FPlacesNow;
}

int TCornering::PlacesAfter(std::span<const TBalloon> drops, int until)
{
    FTrial.Build(*FPrepared, *FRound, drops);
    return FEscape.Count(FTrial, FCell, FFreeAt, FWalkSteps, until);
}
