// Walking: its length, the cell it counts as, what blocks it, held keys and facing.
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
// The map is five columns by three rows, with player 1 at (0, 0), player 2 at (4, 2) and a fixed
// building at (2, 0). Log cells read as column then row.
const TMapDocument Yard = Field({
    "1.#..",
    ".....",
    "....2",
});

// A held key starts the next walk the step the last one ends, giving walks at steps 0, 16 and 32.
// In the two-key case, right, pressed at step 4, takes over at step 16. When right is let go at
// step 20, down is still held and walks at step 32. Pressing down again at step 2 does not make it
// newer than right. The last case lists player 2's lines first, yet player 1's walk is logged
// first.
TEST(Walking, StartsWalksWhenTheRulesSay)
{
    ExpectLogs({
        {"a held key walks every 16 steps", Yard, "0 1 +down", 40, {"0 walk 1 0 1", "16 walk 1 0 2", "32 walk 1 0 3"}},
        {"a started walk finishes after the release", Yard, "0 1 +down\n1 1 -down", 40, {"0 walk 1 0 1"}},
        {"the last pressed of two held keys counts",
         Yard,
         "0 1 +down\n4 1 +right\n20 1 -right",
         40,
         {"0 walk 1 0 1", "16 walk 1 1 1", "32 walk 1 1 2"}},
        {"a press of a held key is a repeat",
         Yard,
         "0 1 +down\n1 1 +right\n2 1 +down\n20 1 -right",
         40,
         {"0 walk 1 0 1", "16 walk 1 1 1", "32 walk 1 1 2"}},
        {"a fixed building blocks", Yard, "0 1 +right", 40, {"0 walk 1 1 0"}},
        {"the field's edge blocks", Yard, "0 1 +up\n0 1 +left", 40, {}},
        {"a balloon blocks, but its own cell can be left",
         Yard,
         "0 1 bomb\n0 1 +right\n1 1 -right\n20 1 +left",
         40,
         {"0 balloon 1 0 0", "0 walk 1 1 0"}},
        {"players do not block each other",
         Field({"12"}),
         "0 1 +right\n0 2 +left\n1 1 -right\n1 2 -left",
         40,
         {"0 walk 1 1 0", "0 walk 2 0 0"}},
        // Player two drops on its cell while player one is still leaving (0, 0) for it.
        {"a balloon dropped on a walk's target does not stop the walk",
         Field({"12."}),
         "0 1 +right\n1 1 -right\n2 2 bomb\n20 1 +right",
         30,
         {"0 walk 1 1 0", "2 balloon 2 1 0", "20 walk 1 2 0"}},
        {"player one comes first in a step",
         Yard,
         "0 2 +left\n0 1 +down\n1 2 -left\n1 1 -down",
         20,
         {"0 walk 1 0 1", "0 walk 2 3 2"}},
    });
}

// A walk lasts 16 steps, and the cell a walker counts as switches halfway: steps 0 to 7 still give
// the old cell and step 8 gives the new one.
TEST(Walking, ThePlayersCellChangesHalfwayThroughAWalk)
{
    const TPlayed walk = Play(Yard, "0 1 +down\n1 1 -down", 1);
    const TPlayerState &state = walk.Round.Players()[0];
    EXPECT_EQ(state.WalkStart, 0);
    EXPECT_EQ(state.WalkSteps, 16);
    EXPECT_EQ(state.CellAt(7), (TPlayCell{0, 0}));
    EXPECT_EQ(state.CellAt(8), (TPlayCell{0, 1}));

    // The rules read that cell: a balloon dropped in step 7 lies behind the walker.
    EXPECT_EQ(Play(Yard, "0 1 +down\n1 1 -down\n7 1 bomb", 10).Log, (TLog{"0 walk 1 0 1", "7 balloon 1 0 0"}));
    // Dropped in step 8, the balloon lands on the cell being entered.
    EXPECT_EQ(Play(Yard, "0 1 +down\n1 1 -down\n8 1 bomb", 10).Log, (TLog{"0 walk 1 0 1", "8 balloon 1 0 1"}));

    // Seventeen steps run steps 0 to 16, so the walk has ended and From and To both hold the cell
    // reached.
    const TPlayed rest = Play(Yard, "0 1 +down\n1 1 -down", 17);
    EXPECT_FALSE(rest.Round.Players()[0].Walking());
    EXPECT_EQ(rest.Round.Players()[0].From, (TPlayCell{0, 1}));
    EXPECT_EQ(rest.Round.Players()[0].To, (TPlayCell{0, 1}));
}

// A player that has not moved faces down. A blocked press at the field's edge still turns the
// player. In the fifth case, up is pressed while the walk to the right is under way, so up is the
// held key that counts once the walk ends.
TEST(Walking, PlayerFacesTheDirectionThatCountsEvenWhenBlocked)
{
    const struct
    {
        const char *Script;
        TDirection Facing;
    } cases[] = {
        {"", TDirection::Down},
        {"0 1 +up", TDirection::Up},
        {"0 1 +left", TDirection::Left},
        {"0 1 +right", TDirection::Right},
        {"5 1 +right\n6 1 -right\n6 1 +up", TDirection::Up},
        // A key pressed and let go during a walk never counted: the walker keeps its way.
        {"0 1 +down\n1 1 -down\n2 1 +left\n3 1 -left", TDirection::Down},
    };
    // Each case plays its own round on the same map, so no facing carries over between cases.
    for (const auto &c : cases)
        EXPECT_EQ(Play(Yard, c.Script, 30).Round.Players()[0].Facing, c.Facing) << c.Script;
}
} // namespace
