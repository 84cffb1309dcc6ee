/*
 * Renders a document as text: one line per row with two characters per cell, for the ground and
 * the object, then a line per player start, then a full "cell" line for each cell those two
 * characters cannot reproduce, so the text tells every cell completely.
 */
#include "MapGridText.h"

#include "MapTiles.h"

#include <cstdio>

namespace
{
constexpr int LettersInAlphabet = 26;

char GroundChar(int ground)
{
    if (ground == 0)
        return '.';
    // Grounds 1 to 9 print as their digit; any other value, negative or 10 and over, prints '?'.
    return ground >= 1 && ground <= 9 ? static_cast<char>('0' + ground) : '?';
}

char ObjectChar(const TMapCell &cell)
{
    if (cell.ObjectIndex == 0)
        return '.';
    if (cell.ObjectIndex < 1 || cell.ObjectIndex > LettersInAlphabet)
        return '?';
    // Object 3 prints 'c' on the box sheet and 'C' on any other.
    const char first = ObjectSheetOf(cell) == TObjectSheet::Box ? 'a' : 'A';
    return static_cast<char>(first + cell.ObjectIndex - 1);
}

// The two characters stand for the cell's ground and its object placed by the rule of the
// sheet that draws it.
bool ToldByCharacters(const TMapCell &cell)
{
    // A cell that differs in any field from the one the tools would place counts as not told, even
    // when both of its characters are known.
    return GroundChar(cell.GroundIndex) != '?' && ObjectChar(cell) != '?' &&
           cell == CellByTools(cell.GroundIndex, ObjectPage(cell), cell.ObjectIndex);
}
} // namespace

std::string CellLine(int col, int row, const TMapCell &cell)
{
    char line[160];
    std::snprintf(line, sizeof line, "cell %d %d ground %d object %d move %d destroy %d reserved %02x %02x", col, row,
                  cell.GroundIndex, cell.ObjectIndex, cell.CanMove, cell.CanDestroy, cell.Reserved[0],
                  cell.Reserved[1]);
    return line;
}

std::string PlayerLine(int player, const TPlayerStart &start)
{
    return "player " + std::to_string(player + 1) + " x " + std::to_string(start.X) + " y " + std::to_string(start.Y);
}

std::string MapGridText(const TMapDocument &document)
{
    std::string text;
    for (int row = 0; row < MapRows; ++row) {
        for (int col = 0; col < MapCols; ++col) {
            const TMapCell &cell = document.FMap[col][row];
            text += GroundChar(cell.GroundIndex);
            text += ObjectChar(cell);
        }
        text += '\n';
    }
    for (int player = 0; player < 2; ++player)
        text += PlayerLine(player, document.FPlayers[player]) + '\n';
    // Cell lines go column by column, whereas the grid goes row by row.
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if (!ToldByCharacters(document.FMap[col][row]))
                text += CellLine(col, row, document.FMap[col][row]) + '\n';
    return text;
}
