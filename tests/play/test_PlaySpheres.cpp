// Water spheres and the end: trapping, popping by touch and by time, draws, and a round that
// stays ended.
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
const TMapDocument Corner = Field({"1.2", "...", "..."});

TEST(Spheres, TrapPopOutAndEnd)
{
    ExpectLogs({
        // The press in step 200 comes from a trapped player: no balloon.
        {"caught by its own balloon, out after 180 + 40 steps",
         Corner,
         "0 1 bomb\n200 1 bomb\n200 1 +down",
         500,
         {"0 balloon 1 0 0", "180 burst 0 0", "180 trap 1 0 0", "360 pop 1", "400 out 1", "400 end winner 2"}},
        // The walk started in 175 leaves (0, 0) only in step 183: caught, it still finishes,
        // and the held key starts no other.
        {"caught mid-walk",
         Corner,
         "0 1 bomb\n175 1 +down",
         500,
         {"0 balloon 1 0 0", "175 walk 1 0 1", "180 burst 0 0", "180 trap 1 0 0", "360 pop 1", "400 out 1",
          "400 end winner 2"}},
        // Nothing stops a walk into a blast: entering (0, 1) in step 193 is a trap.
        {"walking into a blast",
         Corner,
         "0 1 bomb\n0 1 +down\n17 1 -down\n185 1 +up\n186 1 -up",
         500,
         {"0 balloon 1 0 0", "0 walk 1 0 1", "16 walk 1 0 2", "180 burst 0 0", "185 walk 1 0 1", "193 trap 1 0 1",
          "373 pop 1", "413 out 1", "413 end winner 2"}},
        // Player two steps onto the sphere in step 235, after the blast has gone.
        {"popped by the other player's touch",
         Corner,
         "0 1 bomb\n211 2 +left\n228 2 -left",
         500,
         {"0 balloon 1 0 0", "180 burst 0 0", "180 trap 1 0 0", "211 walk 2 1 0", "227 walk 2 0 0", "235 pop 1",
          "275 out 1", "275 end winner 2"}},
        // Both caught on one cell: neither is free to pop the other.
        {"both caught together is a draw",
         Field({"*"}),
         "0 1 bomb",
         500,
         {"0 balloon 1 0 0", "180 burst 0 0", "180 trap 1 0 0", "180 trap 2 0 0", "360 pop 1", "360 pop 2", "400 out 1",
          "400 out 2", "400 end draw"}},
    });
}

TEST(Spheres, EndedRoundStaysAsItWas)
{
    TPlayed played = Play(Corner, "0 1 bomb\n0 2 +down", 1000);
    ASSERT_TRUE(played.Round.End());
    EXPECT_EQ(played.Round.End()->Step, 400);
    EXPECT_EQ(played.Round.End()->Winner, 1);
    EXPECT_EQ(played.Round.Steps(), 401);
    const TPlayerState second = played.Round.Players()[1];

    const TKeyChange press[] = {{1, TPlayKey::Up, true}};
    played.Round.Step(press);
    EXPECT_EQ(played.Round.Steps(), 401);
    EXPECT_EQ(played.Round.Players()[1].To, second.To);
    EXPECT_EQ(played.Round.Players()[1].Facing, second.Facing);
    EXPECT_TRUE(played.Round.Players()[0].Out);
}

TEST(Spheres, StartOutsideTheFieldIsFound)
{
    const struct
    {
        TPlayerStart First;
        TPlayerStart Second;
        std::optional<int> Outside;
    } cases[] = {
        {{0, 0}, {560, 480}, std::nullopt},
        {{599, 519}, {0, 0}, std::nullopt},
        {{600, 0}, {0, 0}, 0},
        {{0, 0}, {0, 520}, 1},
        {{-1, 0}, {0, 0}, 0},
        {{0, 0}, {-39, 0}, 1},
        {{-1, -1}, {-1, -1}, 0},
    };
    for (const auto &c : cases) {
        TMapDocument map;
        map.FPlayers = {c.First, c.Second};
        EXPECT_EQ(TPlayRound::PlayerOutsideField(map), c.Outside) << c.First.X << ' ' << c.Second.Y;
    }
}
} // namespace
