// Balloons and blasts: capacity, the fuse, the cells an arm covers, where it stops, chains.
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace playtest;

namespace
{
// A balloon dropped in step 0 bursts in step 180, so the fuse is 180 steps. With a capacity of
// one, the next press succeeds only in step 181, on the cell the player has walked to by then.
TEST(Balloons, CapacityOneCellAndFuse)
{
    const TMapDocument open = Field({"1...", "....", "....", "...2"});
    ExpectLogs({
        // The press in step 20 finds the one balloon on the field; it is not kept for later.
        {"one balloon at a time, the next after the burst",
         open,
         "0 1 bomb\n0 1 +down\n17 1 -down\n20 1 bomb\n181 1 bomb",
         200,
         {"0 balloon 1 0 0", "0 walk 1 0 1", "16 walk 1 0 2", "180 burst 0 0", "181 balloon 1 0 2"}},
        {"two presses in one step drop one balloon", open, "0 1 bomb\n0 1 bomb", 10, {"0 balloon 1 0 0"}},
        {"one balloon a cell, player one first", Field({"*"}), "0 2 bomb\n0 1 bomb", 10, {"0 balloon 1 0 0"}},
    });
}

// Each entry in Cells gives a covered cell's column, row, piece and step. In every case here the
// arms reach one cell from the centre, so each arm logs at most one end.
TEST(Blasts, ArmsCoverAndStopAsTheFieldSays)
{
    const struct
    {
        const char *Name;
        TMapDocument Map;
        std::vector<std::string> Cells;
        TLog Destroyed;
    } cases[] = {
        {"open field",
         Field({"....", ".1..", "....", "...2"}),
         {"0 1 end-left 180", "1 0 end-up 180", "1 1 centre 180", "1 2 end-down 180", "2 1 end-right 180"},
         {}},
        {"the field's edge",
         Field({"1...", "....", "...2"}),
         {"0 0 centre 180", "0 1 end-down 180", "1 0 end-right 180"},
         {}},
        {"a fixed building stops the arm before it",
         Field({".#..", ".1..", "....", "...2"}),
         {"0 1 end-left 180", "1 1 centre 180", "1 2 end-down 180", "2 1 end-right 180"},
         {}},
        {"a destroyable object is covered and destroyed",
         Field({".b..", ".1..", "....", "...2"}),
         {"0 1 end-left 180", "1 0 end-up 180", "1 1 centre 180", "1 2 end-down 180", "2 1 end-right 180"},
         {"180 destroy 1 0"}},
        {"a pushable object that is not destroyable stops it",
         Field({".P..", ".1..", "....", "...2"}),
         {"0 1 end-left 180", "1 1 centre 180", "1 2 end-down 180", "2 1 end-right 180"},
         {}},
    };
    for (const auto &c : cases) {
        // Player one drops and sits in its own blast; the cells are read in the burst's step.
        const TPlayed played = Play(c.Map, "0 1 bomb", 181);
        EXPECT_EQ(BlastCells(played.Round), c.Cells) << c.Name;
        TLog destroyed;
        // Keeps only the destroy lines, so the walk, balloon and burst lines of each case take no
        // part in the comparison.
        std::copy_if(played.Log.begin(), played.Log.end(), std::back_inserter(destroyed),
                     [](const std::string &line) { return line.find("destroy") != std::string::npos; });
        EXPECT_EQ(destroyed, c.Destroyed) << c.Name;
    }
}

// Play with N steps runs steps 0 to N-1. So 181 reads the burst's step, 210 reads step 209 (the
// last of the covered steps 180 to 209), and 211 reads step 210, when all five cells are gone.
TEST(Blasts, DestroyedObjectKeepsItsGroundAndBlastEndsAfter30Steps)
{
    TMapDocument map = Field({".b..", ".1..", "....", "...2"});
    // FMap is indexed column first, so this is the box's cell (1, 0).
    map.FMap[1][0].GroundIndex = 2;
    map.FMap[1][0].Reserved[0] = 5;
    const TPlayed burst = Play(map, "0 1 bomb", 181);
    // Only the object fields are cleared: the ground index 2 and the first reserved byte 5 stay on
    // the cell.
    EXPECT_EQ(burst.Round.Grid()[1][0], (TMapCell{2, 0, 0, 0, {5, 0}}));
    EXPECT_EQ(Play(map, "0 1 bomb", 210).Round.Blasts().size(), 5u);
    EXPECT_TRUE(Play(map, "0 1 bomb", 211).Round.Blasts().empty());
}

// Player one's balloon, dropped in step 10, would burst in step 190. It goes off in step 180
// because player two's arm reaches (0, 0). In the second case both arms reach the box, yet it logs
// a single destroy.
TEST(Blasts, BalloonsSetEachOtherOffWithinTheStep)
{
    ExpectLogs({
        // Player two's fuse ends first and reaches player one's balloon: both burst in step
        // 180, reported in file order.
        {"a blast sets off the balloon it reaches",
         Field({"12..", "....", "....", "...."}),
         "0 2 bomb\n0 2 +right\n10 1 bomb\n10 1 +down\n17 2 -right\n27 1 -down",
         200,
         {"0 balloon 2 1 0", "0 walk 2 2 0", "10 balloon 1 0 0", "10 walk 1 0 1", "16 walk 2 3 0", "26 walk 1 0 2",
          "180 burst 0 0", "180 burst 1 0"}},
        {"two arms destroy a box between them once",
         Field({"1b2", "...", "...", "..."}),
         "0 1 bomb\n0 2 bomb\n0 1 +down\n0 2 +down\n17 1 -down\n17 2 -down",
         215,
         {"0 balloon 1 0 0", "0 balloon 2 2 0", "0 walk 1 0 1", "0 walk 2 2 1", "16 walk 1 0 2", "16 walk 2 2 2",
          "180 burst 0 0", "180 burst 2 0", "180 destroy 1 0"}},
    });
}
} // namespace
