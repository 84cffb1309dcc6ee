/*
 * Checks the editing rules of TMapDocument on a grid indexed FMap[column][row]. ApplyTool chooses
 * a rule by page, and PlaceGround, PlaceBuilding and PlaceBox must give the same results.
 * FillGround, SetPlayerStart, ClearMap and ClearGrid are also covered. Each test starts from a
 * document whose every cell and player start is already set, and compares the whole result with an
 * expected copy edited by hand. That way, any write outside the target cell or field fails the
 * test.
 */
#include "TMapDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A cell that already holds ground, box 1 and non-zero reserved bytes, so every rule shows
// what it replaces and what it keeps.
TMapCell BusyCell()
{
    TMapCell cell;
    cell.GroundIndex = 3;
    cell.ObjectIndex = 1;
    cell.CanMove = 1;
    cell.CanDestroy = 1;
    // No rule in these tests writes the reserved bytes, so expected documents keep these values.
    cell.Reserved[0] = 0x5A;
    cell.Reserved[1] = 0xA5;
    return cell;
}

TMapDocument BusyDocument()
{
    TMapDocument document;
    for (auto &column : document.FMap)
        for (TMapCell &cell : column)
            cell = BusyCell();
    // Known starts let the clear and player tests show which ones a call replaces or keeps.
    document.FPlayers = {TPlayerStart{40, 80}, TPlayerStart{120, 160}};
    return document;
}

// The expected ground, object and flags after applying `tag` on `page` to a BusyCell. An empty
// sheet means ObjectSheet is not checked, as for ground tools.
struct ToolCase
{
    int page;
    int tag;
    int ground;
    int object;
    int canMove;
    int canDestroy;
    std::string sheet;
};

// A ground tool sets the ground and zeroes the object and both flags. A building keeps ground 3,
// sets the object and clears both flags, except tag 5, which is destructible. Box 1 can move and
// be destroyed, while boxes 2 and 3 can only be destroyed.
const ToolCase ToolCases[] = {
    {GroundPage, 1, 1, 0, 0, 0, ""},
    {GroundPage, 2, 2, 0, 0, 0, ""},
    {GroundPage, 3, 3, 0, 0, 0, ""},
    {GroundPage, 4, 4, 0, 0, 0, ""},
    {GroundPage, 5, 5, 0, 0, 0, ""},
    {BuildingPage, 1, 3, 1, 0, 0, "building"},
    {BuildingPage, 2, 3, 2, 0, 0, "building"},
    {BuildingPage, 3, 3, 3, 0, 0, "building"},
    {BuildingPage, 4, 3, 4, 0, 0, "building"},
    {BuildingPage, 5, 3, 5, 0, 1, "building"},
    {BoxPage, 1, 3, 1, 1, 1, "box"},
    {BoxPage, 2, 3, 2, 0, 1, "box"},
    {BoxPage, 3, 3, 3, 0, 1, "box"},
    // A building tool applied while the box page is active: the page decides the rule.
    {BoxPage, 4, 3, 4, 0, 0, "building"},
    {BoxPage, 5, 3, 5, 0, 0, "building"},
};

TEST(MapDocumentRules, ApplyToolFollowsThePageRuleAndTouchesOnlyTheCell)
{
    for (const ToolCase &c : ToolCases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " tag " + std::to_string(c.tag));
        TMapDocument document = BusyDocument();
        // ApplyTool takes the column then the row, which is why the expected change is at
        // FMap[3][5].
        document.ApplyTool(3, 5, c.page, c.tag);

        TMapDocument expected = BusyDocument();
        TMapCell &cell = expected.FMap[3][5];
        cell.GroundIndex = c.ground;
        cell.ObjectIndex = c.object;
        cell.CanMove = static_cast<std::uint8_t>(c.canMove);
        cell.CanDestroy = static_cast<std::uint8_t>(c.canDestroy);
        // Comparing whole documents shows that no other cell, reserved byte or player start
        // changed.
        EXPECT_EQ(document, expected);
        if (!c.sheet.empty()) {
            EXPECT_EQ(ObjectSheet(document.FMap[3][5]), c.sheet);
        }
    }
}

TEST(MapDocumentRules, PlaceRoutinesMatchApplyTool)
{
    for (const ToolCase &c : ToolCases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " tag " + std::to_string(c.tag));
        TMapDocument viaTool = BusyDocument();
        viaTool.ApplyTool(7, 2, c.page, c.tag);
        TMapDocument direct = BusyDocument();
        // For box-page tags 4 and 5, PlaceBox itself must use the building rule with no destroy
        // flag, or this comparison fails.
        if (c.page == GroundPage)
            direct.PlaceGround(7, 2, c.tag);
        else if (c.page == BuildingPage)
            direct.PlaceBuilding(7, 2, c.tag);
        else
            direct.PlaceBox(7, 2, c.tag);
        EXPECT_EQ(viaTool, direct);
    }
}

TEST(MapDocumentRules, BuildingOverBoxClearsBothFlags)
{
    TMapDocument document;
    // Box 1 sets both flags; the building placed over it must clear them rather than keep them.
    document.ApplyTool(0, 0, BoxPage, 1);
    document.ApplyTool(0, 0, BuildingPage, 2);
    EXPECT_EQ(document.FMap[0][0].ObjectIndex, 2);
    EXPECT_EQ(document.FMap[0][0].CanMove, 0);
    EXPECT_EQ(document.FMap[0][0].CanDestroy, 0);
}

TEST(MapDocumentRules, CellsOutsideTheGridChangeNothing)
{
    // The last valid cell is (14,12), as the player test below uses it, so column 15 and row 13
    // are just outside the grid. The other cases lie far out on the negative and positive sides.
    const struct
    {
        int col, row;
    } cases[] = {{-1, 0}, {15, 0}, {0, -1}, {0, 13}, {15, 13}, {-40, 200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
        TMapDocument document = BusyDocument();
        for (int page : {GroundPage, BuildingPage, BoxPage})
            document.ApplyTool(c.col, c.row, page, 2);
        document.PlaceGround(c.col, c.row, 2);
        document.PlaceBuilding(c.col, c.row, 2);
        document.PlaceBox(c.col, c.row, 2);
        // Player starts aimed at cells outside the grid leave both starts as they were.
        document.SetPlayerStart(0, c.col, c.row);
        document.SetPlayerStart(1, c.col, c.row);
        EXPECT_EQ(document, BusyDocument());
    }
}

TEST(MapDocumentRules, UnknownPagesChangeNothing)
{
    // Any value other than the three page constants applies no rule at all.
    for (int page : {-1, 3, 100}) {
        TMapDocument document = BusyDocument();
        document.ApplyTool(3, 5, page, 2);
        EXPECT_EQ(document, BusyDocument()) << "page " << page;
    }
}

TEST(MapDocumentRules, FillGroundOnlyUpToThePatternCountAndOnlyTheGround)
{
    const struct
    {
        int tag, count;
        bool fills;
    } cases[] = {{5, 5, true}, {1, 5, true}, {0, 5, true}, {6, 5, false}, {2, 1, false}, {9, 9, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag) + " count " + std::to_string(c.count));
        TMapDocument document = BusyDocument();
        document.FillGround(c.tag, c.count);
        TMapDocument expected = BusyDocument();
        // A fill changes only GroundIndex; objects, flags and reserved bytes stay as BusyCell set
        // them.
        if (c.fills)
            for (auto &column : expected.FMap)
                for (TMapCell &cell : column)
                    cell.GroundIndex = c.tag;
        EXPECT_EQ(document, expected);
    }
}

TEST(MapDocumentRules, SetPlayerStartUsesTheCellsTopLeftPixel)
{
    TMapDocument document = BusyDocument();
    // The stored start is the cell's top-left pixel at 40 pixels per cell, so column 14, row 12
    // gives (560, 480).
    document.SetPlayerStart(1, 14, 12);
    EXPECT_EQ(document.FPlayers[1], (TPlayerStart{560, 480}));
    EXPECT_EQ(document.FPlayers[0], (TPlayerStart{40, 80}));
    document.SetPlayerStart(0, 0, 0);
    EXPECT_EQ(document.FPlayers[0], (TPlayerStart{0, 0}));
    // Moving a start never touches the grid.
    EXPECT_EQ(document.FMap, BusyDocument().FMap);
}

TEST(MapDocumentRules, ClearMapZeroesReservedBytesAndPlayers)
{
    TMapDocument document = BusyDocument();
    document.ClearMap();
    // ClearMap returns the document to its default-constructed state, reserved bytes and player
    // starts included.
    EXPECT_EQ(document, TMapDocument{});

    TMapDocument gridOnly = BusyDocument();
    gridOnly.ClearGrid();
    EXPECT_EQ(gridOnly.FMap, TMapDocument{}.FMap);
    // ClearGrid resets the cells only and keeps both player starts.
    EXPECT_EQ(gridOnly.FPlayers, BusyDocument().FPlayers);
}

TEST(MapDocumentRules, ObjectSheetOnLoadedValues)
{
    // In these cases, object 5 with a non-zero destroy flag still comes from the building sheet.
    // Other objects with any non-zero flag come from the box sheet, and a zero flag gives the
    // building sheet.
    const struct
    {
        int object;
        std::uint8_t canDestroy;
        const char *sheet;
    } cases[] = {{2, 0, "building"}, {2, 7, "box"}, {5, 1, "building"}, {1, 1, "box"},
                 {3, 255, "box"},    {6, 1, "box"}, {4, 0, "building"}};
    for (const auto &c : cases) {
        TMapCell cell;
        cell.ObjectIndex = c.object;
        cell.CanDestroy = c.canDestroy;
        EXPECT_EQ(ObjectSheet(cell), c.sheet) << "object " << c.object << " destroy " << int(c.canDestroy);
    }
}
} // namespace
