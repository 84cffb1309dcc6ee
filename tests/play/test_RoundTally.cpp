// What a balance run counts as a player caught by its own balloons alone: not a trap the other
// player's balloons took part in, by bursting with it or by lying near enough to shut the way.
#include "PlayTestSupport.h"
#include "TRoundRunner.h"
#include "TRoundTally.h"
#include "TScriptSeat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace playtest;

namespace
{
TEST(RoundTally, CountsOnlyTrapsTheOthersBalloonsTookNoPartIn)
{
    // Player one drops a balloon and stays on it, caught at step 180 on (0, 0).
    const struct
    {
        const char *Name;
        TMapDocument Map;
        const char *OtherKeys;
        int SelfTraps;
    } cases[] = {
        {"nobody else's balloon", Field({"1......2"}), "", 1},
        {"the other's balloon four cells off", Field({"1...2"}), "5 2 bomb\n5 2 +right\n40 2 -right", 1},
        {"the other's balloon three cells off", Field({"1..2"}), "5 2 bomb\n5 2 +right\n40 2 -right", 0},
        {"the other's blast burning at the same time", Field({"1.........2"}), "0 2 bomb\n0 2 +right\n40 2 -right", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TBalanceRound result;
        TRoundHeat heat;
        TRoundTally tally(result, heat);
        std::istringstream in{std::string("0 1 bomb\n") + c.OtherKeys};
        TPlayRound round(c.Map, 1);
        tally.Keys(round, 0);
        PlayScript(round, ReadPlayScript(in), 200,
                   [&](int step, const TPlayEvent &event) { tally.Event(round, step, event); });
        ASSERT_TRUE(round.Players()[0].TrappedAt);
        EXPECT_EQ(*round.Players()[0].TrappedAt, 180);
        EXPECT_FALSE(round.Players()[1].TrappedAt);
        EXPECT_EQ(heat.Traps[0][0][0], 1);
        EXPECT_EQ(heat.AllTraps()[0][0], 1);
        EXPECT_EQ(result.SelfTraps, c.SelfTraps);
        EXPECT_TRUE(result.Players[0].CaughtNearStart) << "caught on its own start";
        EXPECT_FALSE(result.Players[1].CaughtNearStart);
    }
}

// Dead ends are peeled from their loose ends, so a corridor that leads only to a dead end is
// one too; its mouth, with three ways on, is open ground; an edge cell beside a wall and a
// corner are neither, nor the middle of a room shut in by boxes, and an object (a box too) is
// no ground at all.
TEST(RoundTally, TellsDeadEndsAndOpenGroundOnTheFieldAsItStands)
{
    using TGround = TRoundTally::TGround;
    const TMapDocument map = Field({
        "#.#.b",
        "#.#..",
        "#....",
        "",
        "",
        "",
        "",
        "",
        "bbbbb",
        "b...b",
        "b...b",
        "b...b",
        "bbbbb",
    });
    const auto grounds = TRoundTally::Grounds(TPlayRound(map, 1).Grid());
    const struct
    {
        TPlayCell Cell;
        TGround Ground;
    } cases[] = {
        {{1, 0}, TGround::DeadEnd},   {{1, 1}, TGround::DeadEnd},  {{1, 2}, TGround::Open},
        {{3, 0}, TGround::DeadEnd},   {{3, 1}, TGround::Open},     {{0, 0}, TGround::Blocked},
        {{4, 0}, TGround::Blocked},   {{6, 6}, TGround::Open},     {{0, 3}, TGround::Between},
        {{14, 12}, TGround::Between}, {{2, 10}, TGround::Between}, {{1, 9}, TGround::Between},
        {{8, 10}, TGround::Open},
    };
    for (const auto &c : cases)
        EXPECT_EQ(grounds[c.Cell.Col][c.Cell.Row], c.Ground) << c.Cell.Col << ' ' << c.Cell.Row;
}

// Player one walks out of a two-cell dead end: every step before it reaches open ground is a
// step in a dead end, and after it none is; player two starts on open ground and stays.
TEST(RoundTally, TimesTheWayOutOfADeadEnd)
{
    const TMapDocument map = Field({
        "1#.....",
        ".#...2.",
        ".......",
    });
    TBalanceRound result;
    TRoundHeat heat;
    TRoundTally tally(result, heat);
    TPlayRound round(map, 1);
    std::istringstream in{"0 1 +down\n"};
    const std::vector<TScriptLine> script = ReadPlayScript(in);
    TScriptSeat keys(script);
    TRoundRunner(round, {&keys})
        .Run(120, {.Keys = [&](int step, std::span<const TKeyChange>) { tally.Keys(round, step); },
                   .Event = [&](int step, const TPlayEvent &event) { tally.Event(round, step, event); }});
    const TRoundMeans &walker = result.Players[0];
    ASSERT_TRUE(walker.OpenGroundStep);
    EXPECT_GT(*walker.OpenGroundStep, WalkStepsBase); // one walk and half the next
    EXPECT_EQ(walker.DeadEndSteps, *walker.OpenGroundStep);
    EXPECT_EQ(result.Players[1].OpenGroundStep, 0);
    EXPECT_EQ(result.Players[1].DeadEndSteps, 0);
}

// A long run counts more steps on a busy cell than an int holds: the sanitizers' build fails on
// the overflow where the counts are too narrow.
TEST(RoundTally, CountsPastTheRangeOfAnInt)
{
    constexpr std::int64_t intMax = std::numeric_limits<int>::max();
    TBalanceRound result;
    TRoundHeat heat;
    heat.Time[0][0] = intMax;
    TRoundTally tally(result, heat);
    TPlayRound round(Field({"1.2"}), 1);
    tally.Keys(round, 0);
    EXPECT_EQ(heat.Time[0][0], intMax + 1);

    TRoundHeat sum;
    AddHeat(sum, heat);
    AddHeat(sum, TRoundHeat{.Traps = {TCellCounts{}, heat.Time}});
    EXPECT_EQ(sum.Traps[1][0][0], intMax + 1);
    EXPECT_EQ(sum.AllTraps()[0][0], intMax + 1);
    EXPECT_EQ(sum.Time[0][0], intMax + 1);
}
} // namespace
