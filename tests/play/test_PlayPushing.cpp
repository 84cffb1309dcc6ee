// Pushing: the hold it takes, where the object goes, what it takes along and what stops it.
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
// Player one at (0, 0) has a pushable box on (1, 0) and free cells beyond it, so nothing blocks a
// push to the right.
const TMapDocument Crate = Field({
    "1B..",
    "....",
    "...2",
});

// Pressed in step 0, the push comes in step 11 if the key is still down; released in step 11, it
// never comes. Held on, the walk ends in step 27, and twelve held steps from there push again in
// step 38. A press again in step 7 pushes in step 18.
TEST(Pushing, TwelveStepsOfHoldingAtRestPush)
{
    ExpectLogs({
        {"held on: a push, a walk, then the next push",
         Crate,
         "0 1 +right",
         40,
         {"11 push 1 1 0 2 0", "11 walk 1 1 0", "38 push 1 2 0 3 0", "38 walk 1 2 0"}},
        {"eleven steps are not enough", Crate, "0 1 +right\n11 1 -right", 40, {}},
        {"twelve are", Crate, "0 1 +right\n12 1 -right", 40, {"11 push 1 1 0 2 0", "11 walk 1 1 0"}},
        {"a let-go starts the count again",
         Crate,
         "0 1 +right\n6 1 -right\n7 1 +right\n20 1 -right",
         40,
         {"18 push 1 1 0 2 0", "18 walk 1 1 0"}},
        {"a new direction starts the count again",
         Field({"1B", "B.", "..2"}),
         "0 1 +right\n6 1 +down\n6 1 -right\n20 1 -down",
         40,
         {"17 push 1 0 1 0 2", "17 walk 1 0 1"}},
    });
}

// Every hold here lasts far past twelve steps, so a log with no push means the push was refused.
// In the blast case the hold from step 175 pushes only in step 210, the first uncovered step.
TEST(Pushing, EachBlockedCaseLeavesTheObject)
{
    ExpectLogs({
        {"the field's edge", Field({"B", "1", "", "2"}), "0 1 +up", 40, {}},
        {"a fixed building beyond", Field({"1B#", "", "2"}), "0 1 +right", 40, {}},
        {"another pushable object beyond", Field({"1BB", "", "2"}), "0 1 +right", 40, {}},
        {"an object that cannot move", Field({"1b", "", "2"}), "0 1 +right", 40, {}},
        {"the other player's cell", Field({"1B2"}), "0 1 +right", 40, {}},
        {"a balloon beyond",
         Field({"1B2"}),
         "0 2 bomb\n0 2 +down\n0 1 +right\n17 2 -down",
         40,
         {"0 balloon 2 2 0", "0 walk 2 2 1", "16 walk 2 2 2"}},
        // The other player's cell is still (2, 1) in step 11, but it is walking in.
        {"a cell the other player walks into",
         Field({"1B.", "..2"}),
         "0 1 +right\n5 2 +up\n6 2 -up",
         40,
         {"5 walk 2 2 0"}},
        // The blast covers (2, 0) in steps 180 ... 209; the hold has long been enough.
        {"a cell a blast covers",
         Field({"1P2"}),
         "0 2 bomb\n0 2 +down\n17 2 -down\n175 1 +right",
         215,
         {"0 balloon 2 2 0", "0 walk 2 2 1", "16 walk 2 2 2", "180 burst 2 0", "210 push 1 1 0 2 0", "210 walk 1 1 0"}},
    });
}

// The object fields and both reserved bytes travel with the pushed object. Each cell keeps its own
// ground index, and the emptied cell is left with zero reserved bytes.
TEST(Pushing, ObjectTakesItsBytesAndLeavesTheGround)
{
    TMapDocument map = Crate;
    map.FMap[1][0].GroundIndex = 3;
    map.FMap[1][0].Reserved[0] = 7;
    map.FMap[1][0].Reserved[1] = 9;
    // The target starts empty with ground 4 and reserved bytes 1 and 2; the arriving object's
    // bytes replace the reserved ones.
    map.FMap[2][0] = {.GroundIndex = 4, .ObjectIndex = 0, .CanMove = 0, .CanDestroy = 0, .Reserved = {1, 2}};

    const TPlayed pushed = Play(map, "0 1 +right\n12 1 -right", 12);
    EXPECT_EQ(pushed.Round.Grid()[1][0], (TMapCell{3, 0, 0, 0, {0, 0}}));
    EXPECT_EQ(pushed.Round.Grid()[2][0], (TMapCell{4, 1, 1, 1, {7, 9}}));

    ASSERT_EQ(pushed.Round.Slides().size(), 1u);
    const TSlide &slide = pushed.Round.Slides().front();
    EXPECT_EQ(slide.From, (TPlayCell{1, 0}));
    EXPECT_EQ(slide.To, (TPlayCell{2, 0}));
    EXPECT_EQ(slide.Start, 11);
    // The slide starts in the push's step 11 and lasts 16 steps, so it is present through step 26
    // and gone in step 27.
    EXPECT_EQ(slide.Steps, 16);
    // The slide lasts as long as the pusher's walk, which ends in step 27.
    EXPECT_EQ(Play(map, "0 1 +right\n12 1 -right", 27).Round.Slides().size(), 1u);
    EXPECT_TRUE(Play(map, "0 1 +right\n12 1 -right", 28).Round.Slides().empty());
}
} // namespace
