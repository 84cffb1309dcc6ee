#include "MapGridText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Every cell a rule writes has two characters of its own; anything else also gets a full line.
TEST(MapGridText, TwoCharactersACellAndFullLinesForTheRest)
{
    TMapDocument document;
    document.PlaceGround(0, 0, 1);
    document.PlaceBuilding(0, 0, 1);
    document.PlaceBox(1, 0, 1);
    document.FMap[2][0].GroundIndex = 12;
    document.FMap[3][0] = TMapCell{0, 2, 1, 0, {0, 0}};
    document.PlaceBox(4, 0, 5); // a bush by the box rule: drawn as building 5, yet not destructible
    document.FMap[5][0].Reserved[1] = 0xFF;
    document.FMap[6][0].ObjectIndex = 27;
    document.FMap[7][0].ObjectIndex = -1;
    document.PlaceBox(8, 0, 3);
    document.PlaceBuilding(14, 12, 5);
    document.SetPlayerStart(1, 14, 12);

    std::string expected = "1A.a?..B.E...?.?.c............\n";
    for (int row = 1; row < 12; ++row)
        expected += std::string(30, '.') + '\n';
    expected += ".............................E\n"
                "player 1 x 0 y 0\n"
                "player 2 x 560 y 480\n"
                "cell 2 0 ground 12 object 0 move 0 destroy 0 reserved 00 00\n"
                "cell 3 0 ground 0 object 2 move 1 destroy 0 reserved 00 00\n"
                "cell 4 0 ground 0 object 5 move 0 destroy 0 reserved 00 00\n"
                "cell 5 0 ground 0 object 0 move 0 destroy 0 reserved 00 ff\n"
                "cell 6 0 ground 0 object 27 move 0 destroy 0 reserved 00 00\n"
                "cell 7 0 ground 0 object -1 move 0 destroy 0 reserved 00 00\n";
    EXPECT_EQ(MapGridText(document), expected);
}
} // namespace
