#pragma once

#include "TDangerMap.h"
#include "TPlayRound.h"
#include "TSafeRoutes.h"
#include "TSplitMix64.h"

#include <cstdint>
#include <optional>
#include <vector>

/// A computer player for one seat of a round. It reads the round, never changes it, and
/// answers with the key changes a person at that seat could press, so a round with bots
/// replays from its keys alone. Its choices depend only on the round and its seed.
class TPlayBot
{
public:
    /// `player` is the seat, 0 or 1; `seed` starts the bot's own generator, apart from the
    /// round's item draw.
    TPlayBot(int player, std::uint64_t seed);

    int Player() const { return FPlayer; }

    /// Appends to `out` this seat's key changes for step round.Steps(), the step to be run
    /// next. Call it once before every step.
    void Decide(const TPlayRound &round, std::vector<TKeyChange> &out);

private:
    bool DecisionDue(const TPlayRound &round) const;
    TPlayCell Standing(const TPlayRound &round) const;
    int WalkSteps(const TPlayRound &round, int player) const;
    bool ShouldDrop(const TPlayRound &round, TPlayCell cell);
    bool OpponentDoomed(const TPlayRound &round, const TBalloon &mine);
    std::optional<TPlayCell> Escape(const TSafeRoutes &routes);
    std::optional<TPlayCell> LatestDanger(const TSafeRoutes &routes);
    std::optional<TPlayCell> Goal(const TPlayRound &round, const TSafeRoutes &routes);
    std::optional<TPlayCell> Approach(const TPlayRound &round, const TSafeRoutes &routes);
    int Score(const TPlayRound &round, const TSafeRoutes &routes, TPlayCell cell) const;
    int Value(const TPlayRound &round, TPlayCell cell) const;
    int ItemValue(const TPlayRound &round, TPlayCell cell) const;
    int BlastValue(const TPlayRound &round, TPlayCell cell) const;
    static bool BalloonAvailable(const TPlayRound &round, int player);
    bool TieWins(int &ties);
    void Hold(std::optional<TDirection> direction, std::vector<TKeyChange> &out);

    int FPlayer;
    TSplitMix64 FRandom;
    std::optional<TDirection> FHeld;
    std::optional<TPlayCell> FTarget;
    TPlayCell FNoDrop{-1, -1}; ///< a cell where a drop had no way out, left alone for a while
    int FNoDropUntil = -1;
    int FWakeAt = 0;
    TDangerMap FDanger;
    TDangerMap FTrial;
    TSafeRoutes FRoutes;
    TSafeRoutes FTrialRoutes;
    TDangerMap FOpponentDanger;
    TSafeRoutes FOpponentRoutes;
    std::vector<TBalloon> FTrialBalloons;
};
