// The places where a player can still survive, waiting for blasts to pass included.
#include "PlayTestSupport.h"
#include "TEscapeCount.h"
#include "TSafeRoutes.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
// Player two at the closed end of a corridor: shut in by a balloon at its mouth, it has no place
// left; a balloon farther along only takes some.
TEST(EscapeCount, ABalloonAtADeadEndsMouthLeavesNoPlace)
{
    const TPlayed played = Play(Field({"#####", "2...1", "#####"}), "", 0);
    TEscapeCount escape;
    const auto count = [&](std::span<const TBalloon> drops) {
        TDangerMap danger;
        danger.Build(played.Round, drops);
        return escape.Count(danger, {0, 1}, 0, WalkStepsBase, 240);
    };
    const int free = count({});
    const TBalloon farther[] = {{{3, 1}, 0, 0}};
    const TBalloon mouth[] = {{{1, 1}, 0, 0}};
    EXPECT_GT(free, count(farther));
    EXPECT_GT(count(farther), 0);
    EXPECT_EQ(count(mouth), 0);
}

// A blast burns across the only way out of a dead end, and a balloon on the player's own cell
// bursts later: standing until the first blast is over, then walking out past the burnt-out
// balloon's cell, saves it. A search that never waits finds no safe cell.
TEST(EscapeCount, WaitingForABlastToPassIsAWayOut)
{
    const TPlayed played = Play(Field({"#######", "2.....1", "#######"}), "", 0);
    const TBalloon balloons[] = {
        {{2, 1}, 0, 10 - FuseSteps}, // covers columns 1 to 3 in steps 10 to 39
        {{0, 1}, 1, 80 - FuseSteps}, // covers columns 0 and 1 in steps 80 to 109
    };
    TDangerMap danger;
    danger.Build(played.Round, balloons);
    TSafeRoutes routes;
    EXPECT_EQ(routes.Search(danger, {0, 1}, 0, WalkStepsBase), 0);
    TEscapeCount escape;
    EXPECT_GT(escape.Count(danger, {0, 1}, 0, WalkStepsBase, 240), 0);
    // Free to set off only at step 70, it cannot get two cells away before step 80.
    EXPECT_EQ(escape.Count(danger, {0, 1}, 70, WalkStepsBase, 240), 0);
}
} // namespace
