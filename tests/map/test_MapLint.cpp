/*
 * Runs LintMap over maps built from a playable base and compares the full list of problems, in
 * order, with the list each case expects. Every case copies Playable, applies its Craft and lints
 * with its own options; on a mismatch Describe prints what was found. A second test reads the
 * per-symmetry counts the report keeps even when no symmetry is required.
 */
#include "MapLint.h"
#include "MapTransforms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Player one in the top-left corner, player two in the bottom-right one, nothing else:
// playable, and point-symmetric.
TMapDocument Playable()
{
    TMapDocument document;
    document.SetPlayerStart(0, 0, 0);
    // SetPlayerStart takes a cell and stores pixels: (14, 12) becomes (560, 480), 40 pixels a
    // cell, as the tree case below expects.
    document.SetPlayerStart(1, 14, 12);
    return document;
}

TLintProblem AtCell(TLintRule rule, int col, int row, int value = 0)
{
    TLintProblem problem;
    problem.Rule = rule;
    problem.Cell = {col, row};
    problem.Value = value;
    return problem;
}

TLintProblem OfPlayer(TLintRule rule, int player, TPlayerStart start, TCellPos cell, int value = 0)
{
    // Cell is the grid cell the start falls in, while Start keeps its raw pixel position.
    TLintProblem problem = AtCell(rule, cell.Col, cell.Row, value);
    problem.Player = player;
    problem.Start = start;
    return problem;
}

TLintProblem Asymmetric(TSymmetry symmetry)
{
    TLintProblem problem = AtCell(TLintRule::NotSymmetric, 0, 0);
    problem.Symmetry = symmetry;
    return problem;
}

TLintOptions Range(int range)
{
    TLintOptions options;
    options.Range = range;
    return options;
}

TLintOptions Required(TSymmetry symmetry)
{
    TLintOptions options;
    options.RequiredSymmetry = symmetry;
    return options;
}

struct TLintCase
{
    const char *Name;
    std::function<void(TMapDocument &)> Craft;
    TLintOptions Options;
    std::vector<TLintProblem> Expected;
};

// Prints each problem with its rule as the enum's number, so a failed comparison shows what
// LintMap found.
std::string Describe(const std::vector<TLintProblem> &problems)
{
    std::string text;
    for (const TLintProblem &p : problems)
        text += "rule " + std::to_string(static_cast<int>(p.Rule)) + " cell " + std::to_string(p.Cell.Col) + ' ' +
                std::to_string(p.Cell.Row) + " player " + std::to_string(p.Player) + " value " +
                std::to_string(p.Value) + '\n';
    return text;
}

TEST(MapLint, EachRuleOnACraftedMap)
{
    const auto walledInCorner = [](TMapDocument &d) {
        // Out of the cross of range 2 around (0, 0) only (2, 0) and (0, 2) stay reachable,
        // and they lie inside it; range 1 lets player one hide on either.
        for (const TCellPos at : {TCellPos{1, 1}, {2, 1}, {1, 2}, {3, 0}, {0, 3}})
            d.PlaceBox(at.Col, at.Row, 2);
    };
    const TLintCase cases[] = {
        {"playable", [](TMapDocument &) {}, {}, {}},
        {"cleared map", [](TMapDocument &d) { d.ClearMap(); }, {}, {AtCell(TLintRule::StartsShareCell, 0, 0)}},
        {"start right of the grid",
         [](TMapDocument &d) {
             // 600 / 40 is 15, one column past the last.
             d.FPlayers[1] = {600, 0};
         },
         {},
         {OfPlayer(TLintRule::StartOutsideGrid, 1, {600, 0}, {15, 0})}},
        {"start above the grid",
         [](TMapDocument &d) {
             // A y of -1 rounds down to row -1, not toward zero to row 0.
             d.FPlayers[0] = {0, -1};
         },
         {},
         {OfPlayer(TLintRule::StartOutsideGrid, 0, {0, -1}, {0, -1})}},
        {"start at the far left end of 32 bits",
         [](TMapDocument &d) {
             // INT32_MIN / 40 is -53687091.2, rounded down to -53687092.
             d.FPlayers[0] = {INT32_MIN, 0};
         },
         {},
         {OfPlayer(TLintRule::StartOutsideGrid, 0, {INT32_MIN, 0}, {-53687092, 0})}},
        {"top-bottom asked of a start whose mirror lies past 32 bits",
         [](TMapDocument &d) {
             // The top-bottom mirror 480 - INT32_MIN does not fit in 32 bits, so the start has no
             // mirror and the required symmetry fails besides.
             d.FPlayers[0] = {0, INT32_MIN};
         },
         Required(TSymmetry::TopBottom),
         {OfPlayer(TLintRule::StartOutsideGrid, 0, {0, INT32_MIN}, {0, -53687092}), Asymmetric(TSymmetry::TopBottom)}},
        {"start off a cell's corner",
         [](TMapDocument &d) {
             // (561, 479) falls in cell (14, 11), whose corner is (560, 440).
             d.FPlayers[1] = {561, 479};
         },
         {},
         {OfPlayer(TLintRule::StartOffCellCorner, 1, {561, 479}, {14, 11})}},
        {"start on a cottage",
         [](TMapDocument &d) { d.PlaceBuilding(0, 0, 2); },
         {},
         {OfPlayer(TLintRule::StartOnObject, 0, {0, 0}, {0, 0}, 2)}},
        {"boxes fence the corner: no hiding place, but a way through",
         [](TMapDocument &d) {
             // Player one can step only to (1, 0) and (0, 1), so no cell lies outside its blast,
             // but the boxes can be blown up and the players still meet.
             for (const TCellPos at : {TCellPos{2, 0}, {1, 1}, {0, 2}})
                 d.PlaceBox(at.Col, at.Row, 2);
         },
         {},
         {OfPlayer(TLintRule::NoEscape, 0, {0, 0}, {0, 0})}},
        {"range 2 reaches every hiding place",
         walledInCorner,
         Range(2),
         {OfPlayer(TLintRule::NoEscape, 0, {0, 0}, {0, 0})}},
        {"range 1 leaves one", walledInCorner, Range(1), {}},
        {"a wall of cottages",
         [](TMapDocument &d) {
             // Type 3 buildings down all rows of column 7 cut the left from the right; only
             // PlayersCannotMeet is expected, at (0, 0).
             for (int row = 0; row < MapRows; ++row)
                 d.PlaceBuilding(7, row, 3);
         },
         {},
         {AtCell(TLintRule::PlayersCannotMeet, 0, 0)}},
        {"a wall of crates and bushes can be blown up",
         [](TMapDocument &d) {
             // Odd rows get box 1 and even rows building 5; no problem is expected, so this wall
             // counts as one the players can blow through.
             for (int row = 0; row < MapRows; ++row)
                 row % 2 ? d.PlaceBox(7, row, 1) : d.PlaceBuilding(7, row, 5);
         },
         {},
         {}},
        {"player two on a tree is still met",
         [](TMapDocument &d) { d.PlaceBuilding(14, 12, 4); },
         {},
         {OfPlayer(TLintRule::StartOnObject, 1, {560, 480}, {14, 12}, 4)}},
        {"values the game cannot draw",
         [](TMapDocument &d) {
             // The expected problems run column by column, row within column, and the box 3 at (6,
             // 7) and the cell at (6, 6) add none.
             d.FMap[3][4].GroundIndex = 6;
             d.FMap[3][5].GroundIndex = -1;
             d.FMap[4][4] = TMapCell{0, 6, 0, 0, {0, 0}};
             d.FMap[4][5] = TMapCell{0, 4, 0, 1, {0, 0}};
             d.FMap[4][6] = TMapCell{0, -2, 0, 0, {0, 0}};
             d.FMap[5][4].CanMove = 2;
             d.FMap[5][5] = TMapCell{0, 2, 0, 7, {0, 0}};
             d.FMap[6][6] = TMapCell{5, 5, 0, 1, {0, 0}};
             d.PlaceBox(6, 7, 3);
         },
         {},
         {AtCell(TLintRule::GroundOutOfRange, 3, 4, 6), AtCell(TLintRule::GroundOutOfRange, 3, 5, -1),
          AtCell(TLintRule::BuildingOutOfRange, 4, 4, 6), AtCell(TLintRule::BoxOutOfRange, 4, 5, 4),
          AtCell(TLintRule::BuildingOutOfRange, 4, 6, -2), AtCell(TLintRule::CanMoveNotFlag, 5, 4, 2),
          AtCell(TLintRule::CanDestroyNotFlag, 5, 5, 7)}},
        {"left-right asked of a point-symmetric map",
         [](TMapDocument &) {},
         Required(TSymmetry::LeftRight),
         {Asymmetric(TSymmetry::LeftRight)}},
        {"point asked of a point-symmetric map", [](TMapDocument &) {}, Required(TSymmetry::Point), {}},
    };
    for (const TLintCase &c : cases) {
        // Each case starts from a fresh playable map so only its own craft shows in the problems.
        TMapDocument document = Playable();
        c.Craft(document);
        const std::vector<TLintProblem> problems = LintMap(document, c.Options).Problems;
        EXPECT_EQ(problems, c.Expected) << c.Name << '\n' << Describe(problems);
    }
}

TEST(MapLint, SymmetryIsAlwaysMeasured)
{
    TMapDocument document = Playable();
    document.PlaceBox(3, 4, 1);
    document.FMap[11][4].Reserved[1] = 9; // a difference in a byte the game ignores still counts
    const TLintReport report = LintMap(document);
    // No symmetry is required, so the differing pairs show only in the Symmetry counts.
    EXPECT_TRUE(report.Problems.empty());
    const auto at = [&](TSymmetry s) { return report.Symmetry[static_cast<int>(s)]; };
    EXPECT_EQ(at(TSymmetry::LeftRight).Cells, 1); // (3, 4) and (11, 4) are one pair
    EXPECT_TRUE(at(TSymmetry::LeftRight).Players);
    EXPECT_EQ(at(TSymmetry::TopBottom).Cells, 2);
    EXPECT_TRUE(at(TSymmetry::TopBottom).Players);
    // Point pairs (3, 4) with (11, 8) and (11, 4) with (3, 8), two differing pairs, while the
    // starts (0, 0) and (560, 480) mirror each other, so only the cells break it.
    EXPECT_EQ(at(TSymmetry::Point).Cells, 2);
    EXPECT_FALSE(at(TSymmetry::Point).Players);

    // Copying one half onto the other removes both pairs, so Point then holds.
    MirrorMap(document, TSymmetry::Point);
    EXPECT_TRUE(LintMap(document).Symmetry[static_cast<int>(TSymmetry::Point)].Holds());
}
} // namespace
