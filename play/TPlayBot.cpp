#include "TPlayBot.h"

#include "MapCells.h"
#include "PlayRules.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int Worth(int value, int distance)
{
    return value * 64 / (distance + 1);
}
} // namespace

TPlayBot::TPlayBot(int player, std::uint64_t seed, TBotLevel level) : TPlayBot(player, seed, SkillOf(level))
{
}

TPlayBot::TPlayBot(int player, std::uint64_t seed, const TBotSkill &skill)
    : FPlayer(player), FSkill(skill), FRandom(seed)
{
    FTrialBalloons.reserve(2);
}

void TPlayBot::Decide(const TPlayRound &round, std::vector<TKeyChange> &out)
{
    if (FSeenStep < 0)
        FStarts = {round.Players()[0].To, round.Players()[1].To};
    NoteChanges(round);
    const TPlayerState &me = round.Players()[FPlayer];
    if (round.End() || me.TrappedAt || !DecisionDue(round))
        return;
    const int step = round.Steps();
    // Called only at a walk's end or at rest, where the player stands on To.
    const TPlayCell cell = me.To;
    FBalloonInHand = BalloonAvailable(round, FPlayer);
    FSpareInHand = BalloonAvailable(round, FPlayer, 1);
    if (FDangerStale) {
        FExtraReach = WaterInReach(round);
        FPrepared.SetExtraReach(FPlayer, FExtraReach ? 1 : 0);
        FPrepared.Prepare(round);
        FDanger.Build(FPrepared, round);
        FDangerStale = false;
        ++FDangerVersion;
        NoteItems(round);
    }
    ++FDecision;
    FCornering.Look(round, FPlayer, FPrepared, FDanger);
    DrawDirectionOrder();
    FRoutes.Search(FDanger, cell, step, WalkSteps(round), FOrder, 1);
    const TSafeRoutes *routes = &FRoutes;
    if (ShouldDrop(round, cell)) {
        out.push_back({FPlayer, TPlayKey::Bomb, true});
        routes = &FTrialRoutes;
    }
    if (!routes->SafeToStay(cell) && routes->SafeCells() == 0 && FExtraReach) {
        // Caught only should it pick up a water drop on the way: it need not.
        FPlain.Build(round);
        FPlainRoutes.Search(FPlain, cell, step, WalkSteps(round), FOrder, 1);
        routes = &FPlainRoutes;
    }
    const bool safe = routes->SafeToStay(cell);
    const std::optional<TPlayCell> target = safe ? Goal(round, *routes) : Escape(*routes);
    std::optional<TDirection> way =
        target && *target != cell ? std::optional(routes->FirstStep(*target)) : std::nullopt;
    if (safe && way && WalksIntoATrap(round, Neighbour(cell, *way)))
        way.reset();
    Hold(way, out);
    FWakeAt = step + FSkill.RestRecheckSteps;
}

// The danger map changes only with what a step reports other than walks (a drop, a burst, a
// box burnt or pushed, an item shown or picked up); a step not seen is taken to change it.
void TPlayBot::NoteChanges(const TPlayRound &round)
{
    const bool missedStep = round.Steps() != FSeenStep + 1;
    FSeenStep = round.Steps();
    if (missedStep)
        FDangerStale = true;
    for (const TPlayEvent &event : round.Events()) {
        if (event.Kind == TPlayEventKind::Walk)
            continue;
        FDangerStale = true;
        if (event.Kind == TPlayEventKind::Balloon)
            NoteDrop(round, event);
        else if (event.Kind == TPlayEventKind::Burst)
            FPrepared.MisjudgeFuse(event.Cell, 0);
    }
}

// A person sees the other player's drop only after a reaction time, and now and then takes a
// fuse for longer than it is.
void TPlayBot::NoteDrop(const TPlayRound &round, const TPlayEvent &event)
{
    if (event.Player != FPlayer && FSkill.ReactionMax > 0 && round.Steps() >= FReactAt) {
        const auto span = static_cast<std::uint64_t>(FSkill.ReactionMax - FSkill.ReactionMin + 1);
        // The drop happened in the step before this one.
        FReactAt = round.Steps() - 1 + FSkill.ReactionMin + static_cast<int>(FRandom.Next() % span);
    }
    if ((event.Player != FPlayer || FSkill.MisjudgesOwn) && FSkill.MisjudgeOneIn > 0 &&
        FRandom.Next() % static_cast<std::uint64_t>(FSkill.MisjudgeOneIn) == 0)
        FPrepared.MisjudgeFuse(event.Cell, FSkill.MisjudgeSteps);
}

// Whether a water drop lies on the field that would still lengthen the bot's blasts: picked up
// on the way, it makes the bot's own balloons reach farther than when they were dropped.
bool TPlayBot::WaterInReach(const TPlayRound &round) const
{
    return round.Players()[FPlayer].Range < MaxRange &&
           std::any_of(round.Items().begin(), round.Items().end(),
                       [](const TItem &item) { return item.Kind == TItemKind::Water; });
}

// Mid-walk no key changes anything; at rest a decision changes when the danger did, and
// otherwise as the other player moves, looked at every few steps. While a reaction is under
// way the keys held stay as they are.
bool TPlayBot::DecisionDue(const TPlayRound &round) const
{
    const TPlayerState &me = round.Players()[FPlayer];
    if (round.Steps() < FReactAt)
        return false;
    if (me.Walking())
        return me.FreeAt(round.Steps()) == round.Steps();
    return FHeld || FDangerStale || round.Steps() >= FWakeAt;
}

// What each item is worth to the bot, kept per cell so that weighing goals scans no list.
void TPlayBot::NoteItems(const TPlayRound &round)
{
    for (auto &column : FItemWorth)
        column.fill(0);
    const TPlayerState &me = round.Players()[FPlayer];
    for (const TItem &item : round.Items()) {
        const bool useful = (item.Kind == TItemKind::Water && me.Range < MaxRange) ||
                            (item.Kind == TItemKind::Flask && me.Capacity < MaxCapacity) ||
                            (item.Kind == TItemKind::Skate && me.Skates < MaxSkates);
        FItemWorth[item.Cell.Col][item.Cell.Row] = useful ? FSkill.ItemWorth : FSkill.SpentItemWorth;
    }
}

// Each decision tries the directions in an order of its own, so no direction wins ties.
void TPlayBot::DrawDirectionOrder()
{
    for (int i = 3; i > 0; --i)
        std::swap(FOrder[static_cast<std::size_t>(i)],
                  FOrder[static_cast<std::size_t>(FRandom.Next() % static_cast<std::uint64_t>(i + 1))]);
}

int TPlayBot::WalkSteps(const TPlayRound &round) const
{
    return WalkStepsBase - WalkStepsPerSkate * round.Players()[FPlayer].Skates;
}

// Whether `player` may drop a balloon and still hold `spare` more.
bool TPlayBot::BalloonAvailable(const TPlayRound &round, int player, int spare)
{
    const auto own = std::count_if(round.Balloons().begin(), round.Balloons().end(),
                                   [player](const TBalloon &balloon) { return balloon.Owner == player; });
    return own + spare < round.Players()[player].Capacity;
}

bool TPlayBot::DropBarred(TPlayCell cell, int step) const
{
    return step < FNoDropUntil[cell.Col][cell.Row];
}

// A drop needs a reason (a box, or the other player caught, cornered or in the blast) and a
// way out. What it is worth is what the cell is worth as a goal, so a cell walked to for a
// drop gets it and the bot never waits on a cell for a drop it would not make.
bool TPlayBot::ShouldDrop(const TPlayRound &round, TPlayCell cell)
{
    const int step = round.Steps();
    if (!FBalloonInHand || FDanger.Balloon(cell) || DropBarred(cell, step))
        return false;
    const int boxes = BoxValue(round, cell);
    if (boxes <= 0 && Shared(round, cell))
        return false;
    const int worth = boxes + AttackWorth(round, cell, step);
    FAttackStamp[cell.Col][cell.Row] = FDecision;
    FAttack[cell.Col][cell.Row] = 0;
    if (worth <= 0)
        return false;
    if (!WayOut(round, cell)) {
        FNoDropUntil[cell.Col][cell.Row] = step + FSkill.NoDropSteps;
        return false;
    }
    return true;
}

// What a drop on `cell` at `step` does to the other player, when close enough to weigh: a
// catch, a corner with another balloon in hand to finish it, or at least a blast that reaches
// it, to drive it away.
int TPlayBot::AttackWorth(const TPlayRound &round, TPlayCell cell, int step)
{
    if (!FCornering.Hunting() ||
        Manhattan(cell, FCornering.Cell()) > round.Players()[FPlayer].Range + FSkill.AttackMargin)
        return 0;
    if (FSkill.PlansEscapes)
        return PlannedWorth(round, cell, step);
    const int left = FCornering.SafeAfterDrop(cell, step);
    const int taken = FCornering.SafeNow() - left;
    if (left == 0)
        return FSkill.CatchWorth;
    if (taken > 0 && left <= FSkill.CorneredCells && FSpareInHand)
        return FSkill.CornerWorth * taken;
    if (ReachesOpponent(round, cell))
        return FSkill.OpponentInBlastWorth;
    return taken >= FSkill.DrivingCells && FSpareInHand ? FSkill.DrivingWorth : 0;
}

// The planner's worth of a drop on `cell` at `step`, from the places where the other player can
// still survive: a catch when none is left; with another balloon in hand a trap, when a second
// drop close by would leave none, or else points for the places it takes; or at least a blast
// that reaches it, to drive it away.
int TPlayBot::PlannedWorth(const TPlayRound &round, TPlayCell cell, int step)
{
    const int until = round.Steps() + FSkill.PlanAheadSteps + FuseSteps + BlastSteps;
    const TBalloon drop{cell, FPlayer, step};
    const int left = FCornering.PlacesAfter(std::span(&drop, 1), until);
    if (left == 0)
        return FSkill.CatchWorth;
    const int now = FCornering.PlacesNow(until);
    const int taken = now - left;
    if (taken > 0 && FSpareInHand) {
        if (taken * 100 >= now * FSkill.FollowUpPercent && SecondDropTraps(round, drop, until))
            return FSkill.TrapWorth;
        return std::min(FSkill.TrapWorthPerPlace * taken, FSkill.TrapWorth / 2);
    }
    return ReachesOpponent(round, cell) ? FSkill.OpponentInBlastWorth : 0;
}

// Whether, after `first`, a second drop on a cell the bot could walk to next (one or two cells
// on, through open cells) leaves the other player no place to survive.
bool TPlayBot::SecondDropTraps(const TPlayRound &round, const TBalloon &first, int until)
{
    const int reach = round.Players()[FPlayer].Range + FSkill.AttackMargin;
    std::array<TBalloon, 2> drops{first, first};
    for (const TDirection direction : FOrder) {
        TPlayCell cell = first.Cell;
        for (int walks = 1; walks <= 2; ++walks) {
            cell = Neighbour(cell, direction);
            if (!Inside(cell) || !FDanger.Open(cell))
                break;
            if (Manhattan(cell, FCornering.Cell()) > reach)
                continue;
            drops[1] = {cell, FPlayer, first.DroppedAt + walks * WalkSteps(round)};
            if (FCornering.PlacesAfter(drops, until) == 0)
                return true;
        }
    }
    return false;
}

// Whether the other player stands on `cell` too, a balloon in hand: should both drop there in
// one step, the rules let player one's balloon in and not player two's, which keeps its own for
// later; so neither bot drops there against the other, only for boxes.
bool TPlayBot::Shared(const TPlayRound &round, TPlayCell cell) const
{
    const TPlayerState &other = round.Players()[1 - FPlayer];
    return !other.TrappedAt && other.CellAt(round.Steps()) == cell && BalloonAvailable(round, 1 - FPlayer);
}

// Counting the new balloon and its chains, a cell that stays safe must be reachable in time,
// even should the other player drop a balloon where it stands in the same step, or where its
// walk under way ends (a walk is too short to get out of a pocket it closes). The routes of
// the trial are those the bot walks once it drops.
bool TPlayBot::WayOut(const TPlayRound &round, TPlayCell cell)
{
    const int step = round.Steps();
    const TPlayerState &other = round.Players()[1 - FPlayer];
    const bool otherMayDrop = !other.TrappedAt && BalloonAvailable(round, 1 - FPlayer);
    const auto tryWith = [&](std::optional<TPlayCell> otherDrop, int at) {
        FTrialBalloons.assign({TBalloon{cell, FPlayer, step}});
        if (otherDrop && *otherDrop != cell && !FDanger.Balloon(*otherDrop))
            FTrialBalloons.push_back({*otherDrop, 1 - FPlayer, at});
        FTrial.Build(FPrepared, round, FTrialBalloons);
        return FTrialRoutes.Search(FTrial, cell, step, WalkSteps(round), FOrder, 1) > 0;
    };
    const TPlayCell here = other.CellAt(step);
    const int walkEnd = other.FreeAt(step);
    if (!otherMayDrop) {
        // A balloon of its own that bursts before its walk ends is back in hand where it ends.
        const bool backInHand = !other.TrappedAt && OwnBurstBy(round, 1 - FPlayer, walkEnd);
        return tryWith(backInHand ? std::optional(other.To) : std::nullopt, walkEnd);
    }
    if (other.To != here && !tryWith(other.To, walkEnd))
        return false;
    return tryWith(here, step);
}

// Whether one of `player`'s balloons bursts by `step`, chains included.
bool TPlayBot::OwnBurstBy(const TPlayRound &round, int player, int step) const
{
    return std::any_of(round.Balloons().begin(), round.Balloons().end(), [&](const TBalloon &balloon) {
        return balloon.Owner == player && FDanger.BurstAt(balloon.Cell) <= step;
    });
}

// The nearest cell that stays safe; among equally near ones the seed chooses. With none in
// reach, the cell whose danger comes last, to look again from there.
std::optional<TPlayCell> TPlayBot::Escape(const TSafeRoutes &routes)
{
    std::optional<TPlayCell> best;
    int ties = 0;
    for (std::size_t i = 0; routes.Has(i); ++i) {
        const TPlayCell cell = routes.Cell(i);
        if (best && routes.Distance(cell) > routes.Distance(*best))
            break;
        if (routes.SafeToStay(cell) && TieWins(ties))
            best = cell;
    }
    FTarget.reset();
    return best ? best : LatestDanger(routes);
}

std::optional<TPlayCell> TPlayBot::LatestDanger(const TSafeRoutes &routes)
{
    std::optional<TPlayCell> best;
    int ties = 0;
    for (std::size_t i = 0; routes.Has(i); ++i) {
        const TPlayCell cell = routes.Cell(i);
        const int later = best ? routes.Danger().From(cell) - routes.Danger().From(*best) : 1;
        if (later > 0) {
            best = cell;
            ties = 1;
        } else if (later == 0 && *best != routes.Cell(0) && TieWins(ties)) {
            best = cell; // staying put wins a tie, so the bot does not dither between two such cells
        }
    }
    return best;
}

// Works out what a drop would do to the other player on the nearest cells close to it.
void TPlayBot::PlanAttack(const TPlayRound &round, const TSafeRoutes &routes)
{
    const int step = round.Steps();
    if (!FBalloonInHand || !FCornering.Hunting())
        return;
    const int reach = round.Players()[FPlayer].Range + FSkill.AttackMargin;
    int trials = 0;
    for (std::size_t i = 0; routes.Has(i); ++i) {
        const TPlayCell cell = routes.Cell(i);
        if (routes.Distance(cell) > FSkill.AttackWalk || trials == FSkill.AttackTrials)
            break;
        const int apart = Manhattan(cell, FCornering.Cell());
        if (apart == 0 || apart > reach || !routes.SafeToStay(cell) || FDanger.Balloon(cell) ||
            DropBarred(cell, step) || FAttackStamp[cell.Col][cell.Row] == FDecision)
            continue;
        ++trials;
        FAttackStamp[cell.Col][cell.Row] = FDecision;
        FAttack[cell.Col][cell.Row] = AttackWorth(round, cell, routes.Enters(cell));
    }
}

int TPlayBot::AttackValue(TPlayCell cell) const
{
    return FAttackStamp[cell.Col][cell.Row] == FDecision ? FAttack[cell.Col][cell.Row] : 0;
}

std::optional<TPlayCell> TPlayBot::Goal(const TPlayRound &round, const TSafeRoutes &routes)
{
    const bool otherTrapped = round.Players()[1 - FPlayer].TrappedAt.has_value();
    if (!otherTrapped)
        PlanAttack(round, routes);
    std::optional<TPlayCell> best;
    int bestScore = 0;
    int ties = 0;
    for (std::size_t i = 0; routes.Has(i); ++i) {
        const TPlayCell cell = routes.Cell(i);
        const int distance = routes.Distance(cell);
        // Drops against the other player are weighed only on the nearest cells.
        const int most = otherTrapped                    ? FSkill.PoppingWorth
                         : distance <= FSkill.AttackWalk ? MostFreeWorth()
                                                         : MostFarWorth();
        if (Worth(most, distance) < bestScore)
            break; // nothing farther can beat it
        const int score = Score(round, routes, cell);
        if (score > bestScore) {
            best = cell;
            bestScore = score;
            ties = 1;
        } else if (score > 0 && score == bestScore && TieWins(ties)) {
            best = cell;
        }
    }
    if (FTarget && routes.Reached(*FTarget) &&
        Score(round, routes, *FTarget) * FSkill.SwitchGoalPercent / 100 >= bestScore && bestScore > 0)
        return FTarget;
    FTarget = best;
    // Two bots choosing in the same step each walk to a cell against where the other stands,
    // both move, and both miss: round and round each other, never in line. A coin keeps this
    // one where it is, so that the other comes to it.
    const int step = round.Steps();
    if (best && AttackValue(*best) > 0 && round.Players()[1 - FPlayer].FreeAt(step) == step && FRandom.Next() % 2 == 0)
        return routes.Cell(0);
    return best ? best : Approach(round, routes);
}

// The most a cell can be worth while the other player is free, beyond the cells where drops
// against it are weighed: an item and four boxes; and nearer, a catch besides.
int TPlayBot::MostFarWorth() const
{
    return FSkill.ItemWorth + 4 * (FSkill.BoxWorth + FSkill.ContestedBoxWorth);
}

int TPlayBot::MostFreeWorth() const
{
    return MostFarWorth() + FSkill.CatchWorth;
}

int TPlayBot::Score(const TPlayRound &round, const TSafeRoutes &routes, TPlayCell cell)
{
    return routes.SafeToStay(cell) ? Worth(Value(round, cell), routes.Distance(cell)) : 0;
}

// With nothing worth walking to, close in on the other player, to a cell beside it rather
// than its own (two on one cell flee the same way and never corner each other); staying put
// wins a tie so the bot does not wander. Near is by the other's walk, not across the field:
// two bots a house apart, each two cells from the other as the crow flies, stood still for
// the rest of the round.
std::optional<TPlayCell> TPlayBot::Approach(const TPlayRound &round, const TSafeRoutes &routes)
{
    const TPlayCell other = round.Players()[1 - FPlayer].To;
    // A trapped other player out of reach walks nowhere: near is then as the crow flies.
    const TSafeRoutes *others = FCornering.Hunting() ? &FCornering.Routes() : nullptr;
    const auto off = [&](TPlayCell cell) {
        if (!others)
            return std::abs(Manhattan(cell, other) - FSkill.ApproachCells);
        return others->Reached(cell) ? std::abs(others->Distance(cell) - FSkill.ApproachCells) : TSafeRoutes::AllCells;
    };
    const TPlayCell here = routes.Cell(0);
    std::optional<TPlayCell> best = here;
    int bestOff = off(here);
    int ties = 1;
    for (std::size_t i = 0; routes.Has(i); ++i) {
        const TPlayCell cell = routes.Cell(i);
        // No walk is shorter than the way as the crow flies: a cell that far off cannot win,
        // and the other's routes need not be searched out to it.
        if (!routes.SafeToStay(cell) || cell == here || Manhattan(cell, other) - FSkill.ApproachCells > bestOff)
            continue;
        const int cellOff = off(cell);
        if (cellOff < bestOff) {
            best = cell;
            bestOff = cellOff;
            ties = 1;
        } else if (cellOff == bestOff && *best != here && TieWins(ties)) {
            best = cell;
        }
    }
    return best;
}

int TPlayBot::Value(const TPlayRound &round, TPlayCell cell)
{
    const TPlayerState &other = round.Players()[1 - FPlayer];
    const int step = round.Steps();
    if (other.TrappedAt && !other.PoppedAt && other.CellAt(step) == cell)
        return FSkill.PoppingWorth;
    int value = FItemWorth[cell.Col][cell.Row];
    if (FBalloonInHand && !DropBarred(cell, step))
        value += BoxValue(round, cell) + AttackValue(cell);
    return value;
}

// The boxes a balloon dropped on `cell` would burn that no other blast burns first; worked
// out once a cell for each danger map.
int TPlayBot::BoxValue(const TPlayRound &round, TPlayCell cell)
{
    if (FBoxStamp[cell.Col][cell.Row] == FDangerVersion)
        return FBoxWorth[cell.Col][cell.Row];
    int value = 0;
    for (const TDirection direction : AllDirections) {
        TPlayCell reach = cell;
        for (int length = 0; length < round.Players()[FPlayer].Range; ++length) {
            reach = Neighbour(reach, direction);
            if (!Inside(reach) || FDanger.Balloon(reach))
                break;
            const TMapCell &object = round.Grid()[reach.Col][reach.Row];
            if (HasObject(object)) {
                if (object.CanDestroy != 0 && FDanger.From(reach) == TDangerMap::Never)
                    value += FSkill.BoxWorth + (Contested(reach) ? FSkill.ContestedBoxWorth : 0);
                break;
            }
        }
    }
    FBoxStamp[cell.Col][cell.Row] = FDangerVersion;
    FBoxWorth[cell.Col][cell.Row] = value;
    return value;
}

// For the planner: whether walking on into `next` would let the other player shut the bot in
// with one balloon dropped where it stands, the bot escaping as well as it can. A bot that
// never looked walked into a pocket beside the other player, whose balloon closed its mouth.
bool TPlayBot::WalksIntoATrap(const TPlayRound &round, TPlayCell next)
{
    const TPlayerState &other = round.Players()[1 - FPlayer];
    if (!FSkill.PlansEscapes || other.TrappedAt || !BalloonAvailable(round, 1 - FPlayer) ||
        Manhattan(next, other.To) > other.Range + 1 || next == other.To)
        return false;
    const int step = round.Steps();
    const int walk = WalkSteps(round);
    FTrialBalloons.assign({TBalloon{other.To, 1 - FPlayer, other.FreeAt(step)}});
    FTrial.Build(FPrepared, round, FTrialBalloons);
    return FOwnEscape.Count(FTrial, next, step + walk, walk, step + FuseSteps + BlastSteps + walk) == 0;
}

// Whether `cell` lies nearer the other player's start than the bot's own.
bool TPlayBot::Contested(TPlayCell cell) const
{
    return Manhattan(cell, FStarts[1 - FPlayer]) < Manhattan(cell, FStarts[FPlayer]);
}

// Whether a balloon dropped on `cell` would reach the other player where it stands once its
// walk ends.
bool TPlayBot::ReachesOpponent(const TPlayRound &round, TPlayCell cell) const
{
    const TPlayerState &other = round.Players()[1 - FPlayer];
    const TPlayCell otherCell = other.To;
    const int range = round.Players()[FPlayer].Range;
    if (other.TrappedAt || (cell.Col != otherCell.Col && cell.Row != otherCell.Row) ||
        Manhattan(cell, otherCell) > range)
        return false;
    const int dc = (otherCell.Col > cell.Col) - (otherCell.Col < cell.Col);
    const int dr = (otherCell.Row > cell.Row) - (otherCell.Row < cell.Row);
    for (TPlayCell reach = cell; reach != otherCell;) {
        reach = {reach.Col + dc, reach.Row + dr};
        if (reach != otherCell && !FDanger.Open(reach))
            return false;
    }
    return true;
}

// Reservoir choice among ties: the n-th equal candidate replaces the kept one with chance 1/n.
bool TPlayBot::TieWins(int &ties)
{
    ++ties;
    return FRandom.Next() % static_cast<std::uint64_t>(ties) == 0;
}

void TPlayBot::Hold(std::optional<TDirection> direction, std::vector<TKeyChange> &out)
{
    if (direction == FHeld)
        return;
    static_assert(static_cast<int>(TPlayKey::Right) == static_cast<int>(TDirection::Right));
    if (FHeld)
        out.push_back({FPlayer, static_cast<TPlayKey>(*FHeld), false});
    if (direction)
        out.push_back({FPlayer, static_cast<TPlayKey>(*direction), true});
    FHeld = direction;
}
