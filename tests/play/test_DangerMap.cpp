// The danger map: when each cell will be covered, chains included, read from scripted fields.
#include "PlayTestSupport.h"
#include "TDangerMap.h"

#include <gtest/gtest.h>

#include <optional>

using namespace playtest;

namespace
{
struct TCellDanger
{
    TPlayCell Cell;
    int From;
    int Until;
};

TEST(DangerMap, TimesEachCellsBlastWithChains)
{
    constexpr int never = TDangerMap::Never;
    const struct
    {
        const char *Name;
        TMapDocument Map;
        const char *Script;
        int Steps;
        std::vector<TCellDanger> Cells;
    } cases[] = {
        {"one balloon, range 1",
         Field({"1..", "...", "..2"}),
         "0 1 bomb",
         10,
         {{{0, 0}, 180, 209}, {{1, 0}, 180, 209}, {{0, 1}, 180, 209}, {{2, 0}, never, -1}, {{1, 1}, never, -1}}},
        {"a later balloon in an earlier arm bursts with it",
         Field({"12.."}),
         "0 1 bomb\n50 2 bomb",
         60,
         {{{1, 0}, 180, 209}, {{2, 0}, 180, 209}, {{3, 0}, never, -1}}},
        {"the chain goes either way, whoever dropped first",
         Field({"12.."}),
         "0 2 bomb\n50 1 bomb",
         60,
         {{{0, 0}, 180, 209}, {{1, 0}, 180, 209}, {{2, 0}, 180, 209}}},
        {"an arm burns a box and stops at a building",
         Field({"#1B"}),
         "3 1 bomb",
         10,
         {{{0, 0}, never, -1}, {{1, 0}, 183, 212}, {{2, 0}, 183, 212}}},
        {"a burning blast covers its cells until it ends",
         Field({"1..", "...", "..2"}),
         "0 1 bomb",
         190,
         {{{0, 0}, 180, 209}, {{1, 0}, 180, 209}, {{2, 0}, never, -1}}},
    };
    for (const auto &c : cases) {
        const TPlayed played = Play(c.Map, c.Script, c.Steps);
        TDangerMap danger;
        danger.Build(played.Round);
        for (const TCellDanger &cell : c.Cells) {
            EXPECT_EQ(danger.From(cell.Cell), cell.From) << c.Name << " at " << cell.Cell.Col << ',' << cell.Cell.Row;
            EXPECT_EQ(danger.Until(cell.Cell), cell.Until) << c.Name << " at " << cell.Cell.Col << ',' << cell.Cell.Row;
        }
    }
}

TEST(DangerMap, CountsATrialBalloonAndItsChain)
{
    const TPlayed played = Play(Field({"1.2.."}), "0 2 bomb", 40);
    TDangerMap danger;
    const TBalloon trial[] = {{{1, 0}, 0, 40}};
    danger.Build(played.Round, trial);
    EXPECT_TRUE(danger.Balloon({1, 0}));
    // The trial balloon lies in the arm of player two's, which bursts first and takes it along.
    EXPECT_EQ(danger.BurstAt({1, 0}), 180);
    EXPECT_EQ(danger.From({0, 0}), 180);
    EXPECT_EQ(danger.From({3, 0}), 180);
    EXPECT_EQ(danger.From({4, 0}), TDangerMap::Never);

    danger.Build(played.Round);
    EXPECT_FALSE(danger.Balloon({1, 0}));
    EXPECT_EQ(danger.From({0, 0}), TDangerMap::Never);
}
// A blast burning now and a balloon bursting much later leave the cell clear between them:
// a bot may walk through in the gap. A map prepared in an earlier step forgets blasts that
// are over when a trial balloon is added.
TEST(DangerMap, KeepsTheGapBetweenTwoBlasts)
{
    const TPlayed played = Play(Field({"1.2.."}), "0 1 bomb", 185);
    TDangerMap danger;
    const TBalloon later[] = {{{1, 0}, 1, 185}};
    danger.Build(played.Round, later);
    EXPECT_FALSE(danger.Clear({1, 0}, 185, 190)); // the blast of player one's balloon
    EXPECT_TRUE(danger.Clear({1, 0}, 210, 364));
    EXPECT_FALSE(danger.Clear({1, 0}, 360, 370)); // the later balloon's own blast
    EXPECT_EQ(danger.Until({1, 0}), 394);

    TDangerMap prepared;
    prepared.Prepare(Play(Field({"1.2.."}), "0 1 bomb", 185).Round);
    const TPlayed later2 = Play(Field({"1.2.."}), "0 1 bomb", 300);
    const TBalloon trial[] = {{{1, 0}, 1, 300}};
    danger.Build(prepared, later2.Round, trial);
    EXPECT_TRUE(danger.Clear({1, 0}, 300, 479));
    EXPECT_EQ(danger.From({1, 0}), 480);
}

// A bot that may pick up a water drop counts its own balloons as reaching one cell farther;
// the other player's stay as they are.
TEST(DangerMap, CountsExtraReachForOnePlayer)
{
    const TPlayed played = Play(Field({"1....", ".....", "....2"}), "0 1 bomb\n0 2 bomb", 10);
    TDangerMap danger;
    danger.SetExtraReach(0, 1);
    danger.Build(played.Round);
    EXPECT_EQ(danger.From({2, 0}), 180);
    EXPECT_EQ(danger.From({3, 0}), TDangerMap::Never);
    EXPECT_EQ(danger.From({2, 2}), TDangerMap::Never);
}

// An item stops a blast in the rules only while it lies there, and a player may pick it up
// first: a bot that took the cell behind it for safe walked over it and was caught. The box
// left of player one's balloon leaves an item; a later balloon reaching two cells counts the
// cell behind it as covered.
TEST(DangerMap, AnItemShieldsNothing)
{
    const TMapDocument map = Field({"..b1.", "2...."});
    const char *script = "0 1 bomb\n0 1 +right\n8 1 -right\n20 1 +down\n24 1 -down";
    std::optional<TPlayed> played;
    for (std::uint64_t seed = 1; seed <= 30 && !played; ++seed) {
        TPlayed round = Play(map, script, 215, seed);
        if (!round.Round.Items().empty())
            played = std::move(round);
    }
    ASSERT_TRUE(played) << "no seed left an item";
    ASSERT_EQ(played->Round.Items().front().Cell, (TPlayCell{2, 0}));
    ASSERT_FALSE(played->Round.Players()[0].TrappedAt);
    TDangerMap danger;
    danger.SetExtraReach(0, 1);
    const TBalloon trial[] = {{{3, 0}, 0, 215}};
    danger.Build(played->Round, trial);
    EXPECT_EQ(danger.From({2, 0}), 395);
    EXPECT_EQ(danger.From({1, 0}), 395);
    EXPECT_EQ(danger.From({0, 0}), TDangerMap::Never);
}
// A misjudged fuse reads as bursting late, in maps built from a prepared one too, and a balloon
// it chains into bursts with it at the misjudged step; set back to 0, the fuse reads true.
TEST(DangerMap, ReadsAMisjudgedFuseAsLonger)
{
    const TPlayed played = Play(Field({"12..."}), "0 1 bomb\n100 2 bomb", 110);
    TDangerMap prepared;
    prepared.MisjudgeFuse({0, 0}, 20);
    prepared.Prepare(played.Round);
    TDangerMap danger;
    danger.Build(prepared, played.Round);
    EXPECT_EQ(danger.BurstAt({0, 0}), 200);
    EXPECT_EQ(danger.From({0, 0}), 200);
    EXPECT_EQ(danger.BurstAt({1, 0}), 200);
    EXPECT_EQ(danger.From({2, 0}), 200);

    prepared.MisjudgeFuse({0, 0}, 0);
    prepared.Prepare(played.Round);
    danger.Build(prepared, played.Round);
    EXPECT_EQ(danger.BurstAt({0, 0}), 180);
    EXPECT_EQ(danger.BurstAt({1, 0}), 180);
}
} // namespace
