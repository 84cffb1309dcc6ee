#pragma once

#include "BotLevel.h"
#include "TBotSkill.h"
#include "TCornering.h"
#include "TDangerMap.h"
#include "TEscapeCount.h"
#include "TPlayRound.h"
#include "TSafeRoutes.h"
#include "TSeat.h"
#include "TSplitMix64.h"

#include <cstdint>
#include <optional>
#include <vector>

/// A computer player for one seat of a round. It reads the round, never changes it, and
/// answers with the key changes a person at that seat could press, so a round with bots
/// replays from its keys alone. Its choices depend only on the round and its seed.
class TPlayBot final : public TSeat
{
public:
    /// `player` is the seat, 0 or 1; `seed` starts the bot's own generator, apart from the
    /// round's item draw; `level` is how well it plays.
    TPlayBot(int player, std::uint64_t seed, TBotLevel level = TBotLevel::Expert);
    /// As above, playing with `skill`.
    TPlayBot(int player, std::uint64_t seed, const TBotSkill &skill);

    int Player() const { return FPlayer; }
    const TBotSkill &Skill() const { return FSkill; }

    /// Appends to `out` this seat's key changes for step round.Steps(), the step to be run
    /// next. Call it once before every step.
    void Decide(const TPlayRound &round, std::vector<TKeyChange> &out);
    /// As its seat, the bot decides.
    void Press(const TPlayRound &round, std::vector<TKeyChange> &out) override { Decide(round, out); }

private:
    template <typename T> using TCellGrid = std::array<std::array<T, MapRows>, MapCols>;

    void NoteChanges(const TPlayRound &round);
    void NoteDrop(const TPlayRound &round, const TPlayEvent &event);
    bool DecisionDue(const TPlayRound &round) const;
    bool WaterInReach(const TPlayRound &round) const;
    void DrawDirectionOrder();
    int WalkSteps(const TPlayRound &round) const;
    bool ShouldDrop(const TPlayRound &round, TPlayCell cell);
    bool WayOut(const TPlayRound &round, TPlayCell cell);
    bool OwnBurstBy(const TPlayRound &round, int player, int step) const;
    bool Shared(const TPlayRound &round, TPlayCell cell) const;
    void PlanAttack(const TPlayRound &round, const TSafeRoutes &routes);
    std::optional<TPlayCell> Escape(const TSafeRoutes &routes);
    std::optional<TPlayCell> LatestDanger(const TSafeRoutes &routes);
    std::optional<TPlayCell> Goal(const TPlayRound &round, const TSafeRoutes &routes);
    std::optional<TPlayCell> Approach(const TPlayRound &round, const TSafeRoutes &routes);
    int Score(const TPlayRound &round, const TSafeRoutes &routes, TPlayCell cell);
    int Value(const TPlayRound &round, TPlayCell cell);
    int MostFarWorth() const;
    int MostFreeWorth() const;
    void NoteItems(const TPlayRound &round);
    int BoxValue(const TPlayRound &round, TPlayCell cell);
    bool ReachesOpponent(const TPlayRound &round, TPlayCell cell) const;
    int AttackValue(TPlayCell cell) const;
    int AttackWorth(const TPlayRound &round, TPlayCell cell, int step);
    int PlannedWorth(const TPlayRound &round, TPlayCell cell, int step);
    bool SecondDropTraps(const TPlayRound &round, const TBalloon &first, int until);
    bool Contested(TPlayCell cell) const;
    bool WalksIntoATrap(const TPlayRound &round, TPlayCell next);
    bool DropBarred(TPlayCell cell, int step) const;
    static bool BalloonAvailable(const TPlayRound &round, int player, int spare = 0);
    bool TieWins(int &ties);
    void Hold(std::optional<TDirection> direction, std::vector<TKeyChange> &out);

    int FPlayer;
    TBotSkill FSkill;
    TSplitMix64 FRandom;
    TDirectionOrder FOrder = FixedDirectionOrder;
    std::optional<TDirection> FHeld;
    std::optional<TPlayCell> FTarget;
    TCellGrid<int> FNoDropUntil{}; ///< cells where a drop had no way out are left alone until then
    int FWakeAt = 0;
    int FReactAt = 0;            ///< no decision before this step: a reaction to the other's drop is under way
    int FSeenStep = -1;          ///< the step of the last call
    bool FDangerStale = true;    ///< something other than a walk happened since the danger map was built
    bool FBalloonInHand = false; ///< whether the bot may drop a balloon, as of this decision
    bool FSpareInHand = false;   ///< whether it would still hold another after that drop
    TDangerMap FPrepared;
    TDangerMap FDanger;
    TDangerMap FTrial;
    TSafeRoutes FRoutes;
    TSafeRoutes FTrialRoutes;
    bool FExtraReach = false; ///< whether the danger map counts the bot's blasts one cell longer
    TDangerMap FPlain;        ///< the danger map without that, for an escape that finds none with it
    TSafeRoutes FPlainRoutes;
    TCornering FCornering;
    TEscapeCount FOwnEscape;
    TCellGrid<int> FAttack{};      ///< what a drop on the cell does to the other player, in points
    TCellGrid<int> FAttackStamp{}; ///< the decision FAttack was worked out in
    int FDecision = 0;
    int FDangerVersion = 0;     ///< counts the danger maps built
    TCellGrid<int> FBoxWorth{}; ///< BoxValue of the cell, for the danger map FBoxStamp
    TCellGrid<int> FBoxStamp{};
    TCellGrid<int> FItemWorth{}; ///< what the item on the cell is worth to the bot, or 0
    std::vector<TBalloon> FTrialBalloons;
    std::array<TPlayCell, 2> FStarts{}; ///< where the players stood when the bot was first asked
};
