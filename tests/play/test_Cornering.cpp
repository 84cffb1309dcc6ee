// The other player's room: the safe cells it can reach as the round stands and after a drop.
#include "PlayTestSupport.h"
#include "TCornering.h"

#include <gtest/gtest.h>

using namespace playtest;

namespace
{
// Player two at the closed end of a corridor that opens onto the rest of the field.
TEST(Cornering, DropsThatShutTheOtherInLeaveItLessRoom)
{
    const TPlayed played = Play(Field({"#####", "2...1", "#####"}), "", 1);
    TDangerMap prepared;
    prepared.Prepare(played.Round);
    TDangerMap danger;
    danger.Build(prepared, played.Round);
    TCornering cornering;
    cornering.Look(played.Round, 0, prepared, danger);
    ASSERT_TRUE(cornering.Hunting());
    EXPECT_EQ(cornering.Cell(), (TPlayCell{0, 1}));
    const struct
    {
        TPlayCell Drop;
        int Left;
    } cases[] = {
        {{10, 10}, TCornering::Plenty}, // out of the way
        {{4, 1}, 3},                    // the corridor shut: its three far cells are left
        {{1, 1}, 0},                    // shut in at the end and in the blast: caught
    };
    EXPECT_EQ(cornering.SafeNow(), TCornering::Plenty);
    for (const auto &c : cases)
        EXPECT_EQ(cornering.SafeAfterDrop(c.Drop, 1), c.Left) << c.Drop.Col << ',' << c.Drop.Row;
}
} // namespace
