/*
 * Lists the sixteen sprite sheets in the order SheetTable.h promises, each with its PNG resource
 * path, the pattern size its picture is cut into, and whether drawing keys out a transparent
 * colour; most keyed sheets use clFuchsia.
 */
#include "SheetTable.h"

// Cursor and dialog give 0 by 0 as their pattern size, so each is cut as a single pattern the size
// of its whole picture.
const std::array<TSheetInfo, 16> SheetTable = {{
    {"tile", ":/assets/tile.png", 40, 40, false, 2740083, false},
    {"building", ":/assets/building.png", 40, 56, true, clFuchsia, false},
    {"box", ":/assets/box.png", 40, 44, false, 34510, false},
    {"boob", ":/assets/boob.png", 40, 40, true, clFuchsia, false},
    {"boom", ":/assets/boom.png", 45, 45, true, clFuchsia, false},
    {"button", ":/assets/button.png", 108, 37, false, 12415240, false},
    {"cursor", ":/assets/cursor.png", 0, 0, true, clFuchsia, false},
    {"dead", ":/assets/dead.png", 62, 62, true, clFuchsia, false},
    {"death", ":/assets/death.png", 70, 70, true, clFuchsia, false},
    {"dialog", ":/assets/dialog.png", 0, 0, false, clFuchsia, false},
    {"eye", ":/assets/eye.png", 48, 57, true, clFuchsia, false},
    {"flag", ":/assets/flag.png", 230, 69, true, clFuchsia, false},
    {"goods", ":/assets/goods.png", 40, 45, true, clFuchsia, false},
    {"player1", ":/assets/player1.png", 48, 56, true, clFuchsia, false},
    {"player2", ":/assets/player2.png", 48, 57, true, clFuchsia, false},
    {"wing", ":/assets/wing.png", 60, 50, true, clFuchsia, false},
}};
