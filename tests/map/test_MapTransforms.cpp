/*
 * Checks the whole-map edits: MirrorMap copying one half of a map onto the other, ApplyToolToRect
 * painting a rectangle, PlaceRandomBoxes filling free cells from a seeded TSplitMix64, and that
 * generator itself. Expected maps are written as grid text through Drawn, one string per row and
 * two characters per cell, the first for the ground and the second for the object, upper case a
 * building and lower case a box; rows left out are empty. ExpectSameGrid then compares the edited
 * document with it.
 */
#include "GridDrawing.h"
#include "MapGridText.h"
#include "MapTransforms.h"
#include "TSplitMix64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using maptest::Drawn;
using maptest::ExpectSameGrid;

namespace
{
const std::string_view E = ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .."; // an empty row

TMapDocument MirrorSource()
{
    TMapDocument document = Drawn({
        "1A .. .. .. .. .. .. 2B .. .. .. .. .. .. 3c",
        ".. 1a .. .. .. .. .. .. .. .. .. .. .. .. ..",
        E,
        E,
        E,
        ".. .. .. .. .. .. .. 4D .. .. .. .. .. .. ..",
        ".. .. .. .. .. .. 5E 1. .. .. .. .. .. .. ..",
        E,
        E,
        E,
        E,
        E,
        ".. .. .. .. .. .. .. .. .. .. .. .. .. .. 2a",
    });
    // A reserved byte on (1, 1) shows that mirroring copies whole cells, not just what the grid
    // text draws.
    document.FMap[1][1].Reserved[0] = 0xAB;
    // Player one at (40, 80) is cell (1, 2); player two sits at (0, 0) so the mirror has to
    // replace it.
    document.FPlayers = {TPlayerStart{40, 80}, TPlayerStart{0, 0}};
    return document;
}

TEST(MapTransforms, MirrorCopiesTheFirstHalfOntoTheSecond)
{
    const struct
    {
        TSymmetry Symmetry;
        std::initializer_list<std::string_view> Expected;
        // The cell that should receive the reserved byte of (1, 1).
        TCellPos ReservedTwin;
        // Player one's start mirrored, which must replace player two.
        TPlayerStart PlayerTwo;
    } cases[] = {
        {TSymmetry::LeftRight,
         {
             "1A .. .. .. .. .. .. 2B .. .. .. .. .. .. 1A",
             ".. 1a .. .. .. .. .. .. .. .. .. .. .. 1a ..",
             E,
             E,
             E,
             ".. .. .. .. .. .. .. 4D .. .. .. .. .. .. ..",
             ".. .. .. .. .. .. 5E 1. 5E .. .. .. .. .. ..",
         },
         {13, 1},
         {520, 80}},
        {TSymmetry::TopBottom,
         {
             "1A .. .. .. .. .. .. 2B .. .. .. .. .. .. 3c",
             ".. 1a .. .. .. .. .. .. .. .. .. .. .. .. ..",
             E,
             E,
             E,
             ".. .. .. .. .. .. .. 4D .. .. .. .. .. .. ..",
             ".. .. .. .. .. .. 5E 1. .. .. .. .. .. .. ..",
             ".. .. .. .. .. .. .. 4D .. .. .. .. .. .. ..",
             E,
             E,
             E,
             ".. 1a .. .. .. .. .. .. .. .. .. .. .. .. ..",
             "1A .. .. .. .. .. .. 2B .. .. .. .. .. .. 3c",
         },
         {1, 11},
         {40, 400}},
        {TSymmetry::Point,
         {
             "1A .. .. .. .. .. .. 2B .. .. .. .. .. .. ..",
             ".. 1a .. .. .. .. .. .. .. .. .. .. .. .. ..",
             E,
             E,
             E,
             ".. .. .. .. .. .. .. 4D .. .. .. .. .. .. ..",
             ".. .. .. .. .. .. 5E 1. 5E .. .. .. .. .. ..",
             ".. .. .. .. .. .. .. 4D .. .. .. .. .. .. ..",
             E,
             E,
             E,
             ".. .. .. .. .. .. .. .. .. .. .. .. .. 1a ..",
             ".. .. .. .. .. .. .. 2B .. .. .. .. .. .. 1A",
         },
         {13, 11},
         {520, 400}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(SymmetryName(c.Symmetry)));
        TMapDocument document = MirrorSource();
        // Left-right copies columns 0 to 6 onto 14 to 8, so 1A replaces 3c at (14, 0); top-bottom
        // copies rows 0 to 5 onto 12 to 7, so 3c replaces 2a at (14, 12); point sends the empty
        // (0, 12) onto (14, 0) and clears it.
        MirrorMap(document, c.Symmetry);
        TMapDocument expected = Drawn(c.Expected);
        expected.FMap[1][1].Reserved[0] = 0xAB;
        expected.FMap[c.ReservedTwin.Col][c.ReservedTwin.Row].Reserved[0] = 0xAB;
        ExpectSameGrid(document, expected);
        EXPECT_EQ(document.FPlayers[0], (TPlayerStart{40, 80}));
        EXPECT_EQ(document.FPlayers[1], c.PlayerTwo);
    }
}

TEST(MapTransforms, RectCoversTheRectangleWhicheverCornersComeFirst)
{
    const TMapDocument expected = Drawn({
        E,
        "2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2.",
        "2. 2B 2B 2B 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2.",
        "2. 2B 2B 2B 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2.",
        "2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2. 2.",
    });
    // All four orders name the same rectangle, columns 1 to 3 by rows 2 and 3.
    const TCellPos corners[][2] = {{{1, 2}, {3, 3}}, {{3, 3}, {1, 2}}, {{3, 2}, {1, 3}}, {{1, 3}, {3, 2}}};
    for (const auto &corner : corners) {
        TMapDocument document;
        // These corners come right-first too: (14, 1) to (0, 4) spans the full width of rows 1 to
        // 4.
        ApplyToolToRect(document, 14, 1, 0, 4, GroundPage, 2);
        document.PlaceBuilding(0, 0, 1);
        ApplyToolToRect(document, 14, 0, 0, 0, GroundPage, 0); // ground clears the cottage
        ApplyToolToRect(document, corner[0].Col, corner[0].Row, corner[1].Col, corner[1].Row, BuildingPage, 2);
        ExpectSameGrid(document, expected);
    }
}

TEST(MapTransforms, RandomBoxesKeepClearOfStartsAndObjects)
{
    TMapDocument document;
    document.SetPlayerStart(0, 0, 0);
    document.SetPlayerStart(1, 14, 12);
    document.PlaceBuilding(5, 5, 4);

    TMapDocument unchanged = document;
    // At density 0.0 no box is placed, so the copy still equals the document.
    PlaceRandomBoxes(unchanged, 1, 0.0, 42);
    EXPECT_EQ(unchanged, document);

    // At density 1.0 every cell gets box 3 except each start, its neighbours left, right, up and
    // down within the grid, and the building at (5, 5).
    PlaceRandomBoxes(document, 3, 1.0, 42);
    const std::string_view F = ".c .c .c .c .c .c .c .c .c .c .c .c .c .c .c";
    ExpectSameGrid(document, Drawn({
                                 ".. .. .c .c .c .c .c .c .c .c .c .c .c .c .c",
                                 ".. .c .c .c .c .c .c .c .c .c .c .c .c .c .c",
                                 F,
                                 F,
                                 F,
                                 ".c .c .c .c .c .D .c .c .c .c .c .c .c .c .c",
                                 F,
                                 F,
                                 F,
                                 F,
                                 F,
                                 ".c .c .c .c .c .c .c .c .c .c .c .c .c .c ..",
                                 ".c .c .c .c .c .c .c .c .c .c .c .c .c .. ..",
                             }));
}

// Reference outputs of SplitMix64 seeded with 1234567, as published with the generator.
TEST(MapTransforms, GeneratorMatchesTheReferenceSequence)
{
    TSplitMix64 random(1234567);
    const std::uint64_t expected[] = {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                                      4593380528125082431u, 16408922859458223821u};
    for (const std::uint64_t value : expected)
        EXPECT_EQ(random.Next(), value);
    TSplitMix64 unit(0);
    for (int i = 0; i < 1000; ++i) {
        const double u = unit.NextUnit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

// The committed grid is what seed 20240611 gives at density 0.35 on a map with both starts
// placed: any change of generator, mapping or cell order shows here.
TEST(MapTransforms, RandomIsFixedByItsSeed)
{
    TMapDocument document;
    document.FillGround(1, 5);
    // Starts sit at (1, 1) and (13, 11) so each has all four neighbours inside the grid.
    document.SetPlayerStart(0, 1, 1);
    document.SetPlayerStart(1, 13, 11);
    PlaceRandomBoxes(document, 1, 0.35, 20240611);

    // The golden grid is read from the folder named by the MAP_TEST_DATA environment variable and
    // compared as one whole text.
    std::ifstream golden(std::filesystem::path(std::getenv("MAP_TEST_DATA")) / "random-1-0.35-20240611.grid");
    ASSERT_TRUE(golden) << "golden grid missing";
    std::stringstream text;
    text << golden.rdbuf();
    EXPECT_EQ(MapGridText(document), text.str());
}
} // namespace
