// What a balance run counts as a player caught by its own balloons alone: not a trap the other
// player's balloons took part in, by bursting with it or by lying near enough to shut the way.
#include "PlayTestSupport.h"
#include "TRoundTally.h"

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
        PlayScript(round, ReadPlayScript(in), 200,
                   [&](int step, const TPlayEvent &event) { tally.Event(round, step, event); });
        ASSERT_TRUE(round.Players()[0].TrappedAt);
        EXPECT_EQ(*round.Players()[0].TrappedAt, 180);
        EXPECT_FALSE(round.Players()[1].TrappedAt);
        EXPECT_EQ(heat.Traps[0][0][0], 1);
        EXPECT_EQ(heat.AllTraps()[0][0], 1);
        EXPECT_EQ(result.SelfTraps, c.SelfTraps);
    }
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
