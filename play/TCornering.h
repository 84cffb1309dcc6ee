#pragma once

#include "TDangerMap.h"
#include "TEscapeCount.h"
#include "TPlayRound.h"
#include "TSafeRoutes.h"

/// How much room the other player has to get away: the cells it can reach that stay safe,
/// as the round stands and should the attacker drop a balloon on a given cell. A drop that
/// leaves none catches it; one that leaves few corners it.
class TCornering
{
public:
    /// Counts stop here: more room than this is plenty whatever the count.
    static constexpr int Plenty = 24;

    /// Reads the round for `attacker` (0 or 1) against the other seat, from the danger map
    /// `prepared` (TDangerMap::Prepare) and `danger` (built from it) of this step.
    void Look(const TPlayRound &round, int attacker, const TDangerMap &prepared, const TDangerMap &danger);

    /// Whether the other player is free to be hunted.
    bool Hunting() const { return FHunting; }
    /// The cell the other player stands on once its walk ends.
    TPlayCell Cell() const { return FCell; }
    /// The other player's safe cells now, up to Plenty. Searched for on the first call, since
    /// a bot far from the other player never asks.
    int SafeNow();
    /// Where the other player can walk as the round stands, and how far.
    const TSafeRoutes &Routes();
    /// The other player's safe cells should the attacker drop a balloon on `cell` at `step`,
    /// up to Plenty.
    int SafeAfterDrop(TPlayCell cell, int step);

    /// The places (time, cell) where the other player can still survive as the round stands,
    /// escaping as well as it can, waiting included (TEscapeCount), over the steps up to
    /// `until`. Counted on the first call of a Look, as SafeNow.
    int PlacesNow(int until);
    /// The same should the attacker drop `drops` (their owner and step as given).
    int PlacesAfter(std::span<const TBalloon> drops, int until);

private:
    const TPlayRound *FRound = nullptr;
    const TDangerMap *FPrepared = nullptr;
    const TDangerMap *FDanger = nullptr;
    int FAttacker = 0;
    bool FHunting = false;
    TPlayCell FCell;
    int FFreeAt = 0;
    int FWalkSteps = WalkStepsBase;
    int FSafeNow = -1;   ///< or -1 until searched for
    int FPlacesNow = -1; ///< or -1 until counted
    TDangerMap FTrial;
    TSafeRoutes FRoutes;
    TSafeRoutes FTrialRoutes;
    TEscapeCount FEscape;
};
