// Items: which one a draw leaves, in which order they are drawn, when they appear, picking
// them up, their effects and caps, and what they stop.
#include "PlayItems.h"
#include "PlayTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace playtest;

namespace
{
TEST(Items, DrawLeavesTheItemOfItsTop53Bits)
{
    // t just below and at each boundary k * 2^53 / 9; the low 11 bits never count.
    const struct
    {
        std::uint64_t T;
        std::optional<TItemKind> Kind;
    } cases[] = {
        {0, TItemKind::Water},
        {1000799917193443, TItemKind::Water},
        {1000799917193444, TItemKind::Flask},
        {2001599834386887, TItemKind::Flask},
        {2001599834386888, TItemKind::Skate},
        {3002399751580330, TItemKind::Skate},
        {3002399751580331, std::nullopt},
        {(std::uint64_t{1} << 53) - 1, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ItemOfDraw(c.T << 11), c.Kind) << c.T;
        EXPECT_EQ(ItemOfDraw(c.T << 11 | 0x7FF), c.Kind) << c.T;
    }
}

TEST(Items, ObjectsDestroyedInAStepDrawInFileOrder)
{
    // Four boxes around player one's balloon; the items appear when the blast ends.
    const TMapDocument cross = Field({".b.", "b1b", ".b.", "", "...2"});
    const TPlayCell fileOrder[] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TSplitMix64 draws(seed);
        TLog expected;
        for (const TPlayCell cell : fileOrder) {
            // The same draw through an independent route: scaled to [0, 1) in a double.
            const int k = static_cast<int>(std::floor(9 * draws.NextUnit()));
            if (k < 3)
                expected.push_back("210 item " + std::to_string(cell.Col) + ' ' + std::to_string(cell.Row) + ' ' +
                                   std::string(ItemName(static_cast<TItemKind>(k))));
        }
        TLog appeared = Play(cross, "0 1 bomb", 211, seed).Log;
        std::erase_if(appeared, [](const std::string &line) { return !line.starts_with("210 "); });
        EXPECT_EQ(appeared, expected) << "seed " << seed;
    }
}

TEST(Items, TakingOneRaisesItsValueUpToTheCap)
{
    TPlayerState player;
    for (int i = 0; i < 10; ++i) {
        TakeItem(player, TItemKind::Water);
        TakeItem(player, TItemKind::Flask);
        TakeItem(player, TItemKind::Skate);
        EXPECT_EQ(player.Range, std::min(2 + i, 7));
        EXPECT_EQ(player.Capacity, std::min(2 + i, 6));
        EXPECT_EQ(player.Skates, std::min(1 + i, 3));
    }
}

// Player one's balloon on (0, 0) destroys the box on (1, 0) in step 180; with these seeds the
// first draw leaves a skate (11) or a water drop (10), which appears in step 210.
const TMapDocument BoxBeside = Field({"1b", "", "", "...2"});
constexpr const char *DropAndHide = "0 1 bomb\n0 1 +down\n17 1 -down\n";
const TLog HiddenLog = {"0 balloon 1 0 0", "0 walk 1 0 1", "16 walk 1 0 2", "180 burst 0 0", "180 destroy 1 0"};

TLog Then(TLog log, std::initializer_list<const char *> more)
{
    log.insert(log.end(), more.begin(), more.end());
    return log;
}

TEST(Items, PickedUpSkateShortensTheNextWalks)
{
    // Back up in step 202, once (0, 1) is no longer covered when the walker enters it.
    const TPlayed played = Play(
        BoxBeside, std::string(DropAndHide) + "202 1 +up\n219 1 -up\n219 1 +right\n235 1 -right\n250 1 +down", 270, 11);
    EXPECT_EQ(played.Log, Then(HiddenLog, {"202 walk 1 0 1", "210 item 1 0 skate", "218 walk 1 0 0", "234 walk 1 1 0",
                                           "242 pick 1 1 0 skate", "250 walk 1 1 1", "264 walk 1 1 2"}));
    EXPECT_EQ(played.Round.Players()[0].Skates, 1);
    EXPECT_EQ(played.Round.Players()[0].WalkSteps, 14);
    EXPECT_TRUE(played.Round.Items().empty());
}

TEST(Items, PickedUpWaterDropLengthensTheArms)
{
    // The water drop on (1, 0) is picked up in step 242; the balloon dropped there in step 250
    // bursts in step 430 with arms of two cells, the edge cutting the left and upper ones.
    const TPlayed played =
        Play(BoxBeside,
             std::string(DropAndHide) + "202 1 +up\n219 1 -up\n219 1 +right\n235 1 -right\n"
                                        "250 1 bomb\n250 1 +right\n251 1 -right\n266 1 +down\n267 1 -down",
             431, 10);
    EXPECT_EQ(played.Round.Players()[0].Range, 2);
    EXPECT_EQ(BlastCells(played.Round),
              (std::vector<std::string>{"0 0 end-left 430", "1 0 centre 430", "1 1 vertical 430", "1 2 end-down 430",
                                        "2 0 horizontal 430", "3 0 end-right 430"}));
    EXPECT_FALSE(played.Round.Players()[0].TrappedAt);
}

TEST(Items, ItemsStopPushesAndArms)
{
    // Player two holds a crate against (1, 0) from step 100: the box, the blast, the item
    // about to appear (step 210) and then the item keep it there.
    TMapDocument crate = Field({"1b", ".B", ".2"});
    const TPlayed pushing = Play(crate, std::string(DropAndHide) + "100 2 +up", 260, 10);
    EXPECT_EQ(pushing.Log, Then(HiddenLog, {"210 item 1 0 water"}));

    // Player two's balloon beside the item: its arm burns the item, covers its cell and stops.
    const TPlayed burning =
        Play(Field({"1b", "", ".2"}),
             std::string(DropAndHide) + "211 2 +up\n212 2 -up\n230 2 bomb\n231 2 +down\n248 2 -down", 420, 10);
    EXPECT_EQ(burning.Log, Then(HiddenLog, {"210 item 1 0 water", "211 walk 2 1 1", "230 balloon 2 1 1",
                                            "231 walk 2 1 2", "247 walk 2 1 3", "410 burst 1 1"}));
    EXPECT_TRUE(burning.Round.Items().empty());
}

TEST(Items, ItemNotYetShownIsNeitherBurntNorAnObstacle)
{
    // Player two's blast in step 190 crosses (1, 0), where an item waits for step 210.
    EXPECT_EQ(
        Play(Field({"1b", ".2"}), "0 1 bomb\n0 1 +down\n10 2 bomb\n10 2 +right\n17 1 -down\n27 2 -right", 215, 10).Log,
        (TLog{"0 balloon 1 0 0", "0 walk 1 0 1", "10 balloon 2 1 1", "10 walk 2 2 1", "16 walk 1 0 2", "26 walk 2 3 1",
              "180 burst 0 0", "180 destroy 1 0", "190 burst 1 1", "210 item 1 0 water"}));
}
} // namespace
