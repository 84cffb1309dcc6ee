// The danger map: when each cell will be covered, chains included, read from scripted fields.
#include "PlayTestSupport.h"
#include "TDangerMap.h"

#include <gtest/gtest.h>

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
} // namespace
