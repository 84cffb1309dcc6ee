#include "TBotSkill.h"

#include "PlayRules.h"

namespace
{
// Reaction times, in steps of 1/60 s:
// - A practised player answers a thing it expects with a simple reaction: about 200-250 ms to
//   a visual signal in young adults (Welford, "Reaction Times", Academic Press 1980; Jain et
//   al., Int. J. Appl. Basic Med. Res. 5(2), 2015, about 250 ms), and players of action games
//   are at the quick end of it (Dye, Green and Bavelier, Curr. Dir. Psychol. Sci. 18(6), 2009):
//   12-15 steps.
// - A beginner still has to choose which of four ways to go, a choice reaction, which grows with
//   the logarithm of the number of alternatives (Hick, Q. J. Exp. Psychol. 4, 1952; Hyman, J.
//   Exp. Psychol. 45, 1953); with four alternatives their subjects took roughly 350-500 ms:
//   21-30 steps.
// Misjudged fuses have no published figure to go by; the numbers are those of the trial that
// first gave the bots late reactions, where an occasional fuse misjudged by a third of a second
// with such reactions cut timeouts from about 60 % of rounds to 10-16 % and mirrored maps
// stayed fair. A beginner misjudges twice as often and by more.
constexpr TBotSkill Novice{
    .ReactionMin = 21, .ReactionMax = 30, .MisjudgeOneIn = 5, .MisjudgeSteps = 30, .MisjudgesOwn = true};
constexpr TBotSkill Skilled{.ReactionMin = 12, .ReactionMax = 15, .MisjudgeOneIn = 10, .MisjudgeSteps = 20};

// The planner sees every drop at once and never misjudges a fuse: it is the level that plays
// the map as well as the rules allow, so that what it wins is the map's doing. It looks five
// walks ahead to the cell of a first drop and two more to a second; a trap of two drops is worth
// less than a catch, which is sure, and more than an item, which the trap's catch outweighs.
constexpr TBotSkill Expert{.PlansEscapes = true,
                           .PlanAheadSteps = 7 * WalkStepsBase,
                           .TrapWorth = 250,
                           .FollowUpPercent = 25,
                           .TrapWorthPerPlace = 1,
                           .ContestedBoxWorth = 5};
} // namespace

TBotSkill SkillOf(TBotLevel level)
{
    switch (level) {
    case TBotLevel::Novice:
        return Novice;
    case TBotLevel::Skilled:
        return Skilled;
    case TBotLevel::Expert:
        break;
    }
    return Expert;
}
