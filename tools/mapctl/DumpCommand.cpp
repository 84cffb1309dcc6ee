/*
 * Prints a loaded map in one of three forms picked by flags. The text form gives lines for the
 * players and for each non-blank cell, the raw form gives the map image bytes, and the grid form
 * gives the picture from MapGridText. FormOf refuses both flags together before the map is asked
 * for. The declaration's details are built at startup from the page pattern counts, so the grid
 * legend follows the patterns.
 */
#include "MapctlCommands.h"

#include "MapGridText.h"

#include <iostream>

namespace
{
enum class TDumpForm {
    Text,
    Raw,
    Grid,
};

bool IsBlank(const TMapCell &cell)
{
    // A cell is blank only when every field equals that of a default TMapCell.
    return cell == TMapCell{};
}

void PrintText(const TMapDocument &document)
{
    for (int player = 0; player < 2; ++player)
        std::cout << PlayerLine(player, document.FPlayers[player]) << '\n';
    // Cells are listed column by column, each row of a column before the next column.
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if (!IsBlank(document.FMap[col][row]))
                std::cout << CellLine(col, row, document.FMap[col][row]) << '\n';
}

void PrintRaw(const TMapDocument &document)
{
    const TMapImage image = document.Image();
    // The image bytes go out unchanged and with no newline after them.
    std::cout.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
}

constexpr TOptionDeclaration DumpOptions[] = {
    {"--raw", {}, "the 2356-byte map image instead"},
    {"--grid", {}, "a text picture instead, two characters a cell"},
};

constexpr TValueDeclaration DumpArguments[] = {{"FILE", TValueRole::Map}};

// "A-E building 1-5": the letters of a page's patterns in the grid text.
std::string Letters(char first, int page)
{
    const int count = PagePatternCount(page);
    // The last letter lies count - 1 past the first, so a page of 5 patterns starting at 'a' runs
    // a-e.
    return first + std::string("-") + char(first + count - 1) + ' ' + std::string(PageSheetName(page)) + " 1-" +
           std::to_string(count);
}

TDumpForm FormOf(const TCommandArgs &args)
{
    const bool raw = args.Flag("--raw"), grid = args.Flag("--grid");
    if (raw && grid)
        throw EUsageError("dump: give --raw or --grid, not both");
    return raw ? TDumpForm::Raw : grid ? TDumpForm::Grid : TDumpForm::Text;
}
} // namespace

const TCommandDeclaration DumpDeclaration{
    .Name = "dump",
    .Arguments = DumpArguments,
    .Summary = "load FILE into an empty map; print the players and every non-empty cell",
    .Options = DumpOptions,
    .Details = "--grid: one line per row, two characters a cell, then the players and a full line\n"
               "for every cell the characters do not tell. First character, ground: . none, 1-9 that\n"
               "tile. Second, object: . none, " +
               Letters('A', BuildingPage) + ", " + Letters('a', BoxPage) +
               " (by the sheet that draws\nit). ? stands for a value that has no character.\n",
};

int DumpCommand(const TCommandArgs &args)
{
    // The form is chosen before args.Map() is called, so giving both flags is reported as a usage
    // error first.
    const TDumpForm form = FormOf(args);
    const TMapDocument &document = args.Map();
    switch (form) {
    case TDumpForm::Text:
        PrintText(document);
        break;
    case TDumpForm::Raw:
        PrintRaw(document);
        break;
    case TDumpForm::Grid:
        std::cout << MapGridText(document);
        break;
    }
    return 0;
}
