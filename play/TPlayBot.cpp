#include "TPlayBot.h"

#include "MapCells.h"
#include "PlayRules.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// What a cell is worth to walk to, in points; a goal's score is its worth over its distance.
constexpr int PoppingWorth = 1000;
constexpr int ItemWorth = 40;
constexpr int SpentItemWorth = 4; // past its cap an item only keeps it from the other player
constexpr int BoxWorth = 10;
constexpr int OpponentInBlastWorth = 30;
// The most a cell can be worth while the other player is free: an item, four boxes and the
// other player in the blast.
constexpr int MostFreeWorth = ItemWorth + 4 * BoxWorth + OpponentInBlastWorth;
constexpr int RestRecheckSteps = 8; // at rest with nothing happening, look again this often
constexpr int NoDropSteps = 60;
// A goal held on to stays unless another scores this much more (in percent), so the bot
// does not turn back and forth between two goals of about the same score.
constexpr int SwitchGoalPercent = 150;

int Manhattan(TPlayCell a, TPlayCell b)
{
    return std::abs(a.Col - b.Col) + std::abs(a.Row - b.Row);
}

int Worth(int value, int distance)
{
    return value * 64 / (distance + 1);
}
} // namespace

TPlayBot::TPlayBot(int player, std::uint64_t seed) : FPlayer(player), FRandom(seed)
{
}

void TPlayBot::Decide(const TPlayRound &round, std::vector<TKeyChange> &out)
{
    const TPlayerState &me = round.Players()[FPlayer];
    if (round.End() || me.TrappedAt || !DecisionDue(round))
        return;
    const int step = round.Steps();
    const TPlayCell cell = Standing(round);
    FDanger.Build(round);
    FRoutes.Search(FDanger, cell, step, WalkSteps(round, FPlayer));
    const TSafeRoutes *routes = &FRoutes;
    if (ShouldDrop(round, cell)) {
        out.push_back({FPlayer, TPlayKey::Bomb, true});
        routes = &FTrialRoutes;
    }
    const std::optional<TPlayCell> target = routes->SafeToStay(cell) ? Goal(round, *routes) : Escape(*routes);
    Hold(target && *target != cell ? std::optional(routes->FirstStep(*target)) : std::nullopt, out);
    FWakeAt = step + RestRecheckSteps;
}

// Mid-walk no key changes anything; at rest a decision changes only when the round did
// (another's walk is looked at on the next regular look).
bool TPlayBot::DecisionDue(const TPlayRound &round) const
{
    const TPlayerState &me = round.Players()[FPlayer];
    if (me.Walking())
        return me.WalkStart + me.WalkSteps <= round.Steps();
    return FHeld || round.Steps() >= FWakeAt ||
           std::any_of(round.Events().begin(), round.Events().end(),
                       [](const TPlayEvent &event) { return event.Kind != TPlayEventKind::Walk; });
}

// Called only at a walk's end or at rest, where the player stands on To.
TPlayCell TPlayBot::Standing(const TPlayRound &round) const
{
    return round.Players()[FPlayer].To;
}

int TPlayBot::WalkSteps(const TPlayRound &round, int player) const
{
    return WalkStepsBase - WalkStepsPerSkate * round.Players()[player].Skates;
}

bool TPlayBot::BalloonAvailable(const TPlayRound &round, int player)
{
    const auto own = std::count_if(round.Balloons().begin(), round.Balloons().end(),
                                   [player](const TBalloon &balloon) { return balloon.Owner == player; });
    return own < round.Players()[player].Capacity;
}

// A drop needs a reason (a box, the other player, the other's way out) and a way out:
// counting the new balloon and its chains, a cell that stays safe must be reachable in time,
// even should the other player drop a balloon where it stands in the same step.
bool TPlayBot::ShouldDrop(const TPlayRound &round, TPlayCell cell)
{
    const int step = round.Steps();
    if (!BalloonAvailable(round, FPlayer) || FDanger.Balloon(cell) || (cell == FNoDrop && step < FNoDropUntil))
        return false;
    const TPlayerState &other = round.Players()[1 - FPlayer];
    const TPlayCell otherCell = other.CellAt(step);
    const bool near = !other.TrappedAt && Manhattan(cell, otherCell) <= round.Players()[FPlayer].Range + 2;
    const int value = BlastValue(round, cell);
    if (value <= 0 && !near)
        return false;
    std::vector<TBalloon> &trial = FTrialBalloons;
    trial.assign({TBalloon{cell, FPlayer, step}});
    if (!other.TrappedAt && otherCell != cell && !FDanger.Balloon(otherCell) && BalloonAvailable(round, 1 - FPlayer))
        trial.push_back({otherCell, 1 - FPlayer, step});
    FTrial.Build(round, trial);
    FTrialRoutes.Search(FTrial, cell, step, WalkSteps(round, FPlayer));
    const auto &cells = FTrialRoutes.Cells();
    if (std::none_of(cells.begin(), cells.end(), [this](TPlayCell c) { return FTrialRoutes.SafeToStay(c); })) {
        FNoDrop = cell;
        FNoDropUntil = step + NoDropSteps;
        return false;
    }
    return value > 0 || OpponentDoomed(round, trial.front());
}

// Whether, with `mine` dropped, the other player can no longer reach a cell that stays safe.
bool TPlayBot::OpponentDoomed(const TPlayRound &round, const TBalloon &mine)
{
    const int opponent = 1 - FPlayer;
    const TPlayerState &other = round.Players()[opponent];
    const int freeAt = other.Walking() ? other.WalkStart + other.WalkSteps : round.Steps();
    FOpponentDanger.Build(round, std::span(&mine, 1));
    FOpponentRoutes.Search(FOpponentDanger, other.To, std::max(freeAt, round.Steps()), WalkSteps(round, opponent));
    const auto &cells = FOpponentRoutes.Cells();
    return std::none_of(cells.begin(), cells.end(), [this](TPlayCell c) { return FOpponentRoutes.SafeToStay(c); });
}

// The nearest cell that stays safe; among equally near ones the seed chooses. With none in
// reach, the cell whose danger comes last, to look again from there.
std::optional<TPlayCell> TPlayBot::Escape(const TSafeRoutes &routes)
{
    std::optional<TPlayCell> best;
    int ties = 0;
    for (const TPlayCell cell : routes.Cells()) {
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
    for (const TPlayCell cell : routes.Cells()) {
        const int later = best ? routes.Danger().From(cell) - routes.Danger().From(*best) : 1;
        if (later > 0)
            ties = 0;
        if (later >= 0 && TieWins(ties))
            best = cell;
    }
    return best;
}

std::optional<TPlayCell> TPlayBot::Goal(const TPlayRound &round, const TSafeRoutes &routes)
{
    const bool otherTrapped = round.Players()[1 - FPlayer].TrappedAt.has_value();
    const int most = otherTrapped ? PoppingWorth : MostFreeWorth;
    std::optional<TPlayCell> best;
    int bestScore = 0;
    int ties = 0;
    for (const TPlayCell cell : routes.Cells()) {
        if (Worth(most, routes.Distance(cell)) < bestScore)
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
    if (FTarget && routes.Reached(*FTarget) && Score(round, routes, *FTarget) * SwitchGoalPercent / 100 >= bestScore &&
        bestScore > 0)
        return FTarget;
    FTarget = best;
    return best ? best : Approach(round, routes);
}

int TPlayBot::Score(const TPlayRound &round, const TSafeRoutes &routes, TPlayCell cell) const
{
    return routes.SafeToStay(cell) ? Worth(Value(round, cell), routes.Distance(cell)) : 0;
}

// With nothing worth walking to, close in on the other player; staying put wins a tie so
// the bot does not wander.
std::optional<TPlayCell> TPlayBot::Approach(const TPlayRound &round, const TSafeRoutes &routes)
{
    const TPlayCell other = round.Players()[1 - FPlayer].CellAt(round.Steps());
    const TPlayCell here = routes.Cells().front();
    std::optional<TPlayCell> best = here;
    int ties = 1;
    for (const TPlayCell cell : routes.Cells()) {
        if (!routes.SafeToStay(cell) || cell == here)
            continue;
        const int nearer = Manhattan(cell, other) - Manhattan(*best, other);
        if (nearer < 0) {
            best = cell;
            ties = 1;
        } else if (nearer == 0 && *best != here && TieWins(ties)) {
            best = cell;
        }
    }
    return best;
}

int TPlayBot::Value(const TPlayRound &round, TPlayCell cell) const
{
    const TPlayerState &other = round.Players()[1 - FPlayer];
    const int step = round.Steps();
    if (other.TrappedAt && !other.PoppedAt && other.CellAt(step) == cell)
        return PoppingWorth;
    int value = ItemValue(round, cell);
    if (BalloonAvailable(round, FPlayer) && !(cell == FNoDrop && step < FNoDropUntil))
        value += BlastValue(round, cell);
    return value;
}

int TPlayBot::ItemValue(const TPlayRound &round, TPlayCell cell) const
{
    const auto item =
        std::find_if(round.Items().begin(), round.Items().end(), [cell](const TItem &i) { return i.Cell == cell; });
    if (item == round.Items().end())
        return 0;
    const TPlayerState &me = round.Players()[FPlayer];
    const bool useful = (item->Kind == TItemKind::Water && me.Range < MaxRange) ||
                        (item->Kind == TItemKind::Flask && me.Capacity < MaxCapacity) ||
                        (item->Kind == TItemKind::Skate && me.Skates < MaxSkates);
    return useful ? ItemWorth : SpentItemWorth;
}

// What a balloon dropped on `cell` would reach: boxes no other blast burns first, and the
// other player standing in its arms.
int TPlayBot::BlastValue(const TPlayRound &round, TPlayCell cell) const
{
    const TPlayerState &other = round.Players()[1 - FPlayer];
    const TPlayCell otherCell = other.CellAt(round.Steps());
    const bool hunting = !other.TrappedAt;
    int value = hunting && otherCell == cell ? OpponentInBlastWorth : 0;
    for (const TDirection direction : AllDirections) {
        TPlayCell reach = cell;
        for (int length = 0; length < round.Players()[FPlayer].Range; ++length) {
            reach = Neighbour(reach, direction);
            if (!Inside(reach) || FDanger.Balloon(reach))
                break;
            const TMapCell &object = round.Grid()[reach.Col][reach.Row];
            if (HasObject(object)) {
                if (object.CanDestroy != 0 && FDanger.From(reach) == TDangerMap::Never)
                    value += BoxWorth;
                break;
            }
            if (hunting && reach == otherCell)
                value += OpponentInBlastWorth;
        }
    }
    return value;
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
