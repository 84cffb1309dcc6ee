#pragma once

#include "PlayEventText.h"
#include "PlayScript.h"
#include "TPlayRound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace playtest
{
/// A field drawn as text from its top-left cell, one character a cell: '.' nothing,
/// '#' a fixed building, 'B' a box that can be pushed and destroyed, 'b' a box that can only
/// be destroyed, 'P' an object that can only be pushed, '1' and '2' the players' starts
/// (nothing on the cell), '*' both starts. Cells the picture leaves out hold nothing.
inline TMapDocument Field(std::initializer_list<std::string_view> rows)
{
    TMapDocument map;
    int row = 0;
    for (const std::string_view line : rows) {
        for (int col = 0; col < static_cast<int>(line.size()); ++col) {
            TMapCell &cell = map.FMap[col][row];
            switch (line[col]) {
            case '#':
                map.PlaceBuilding(col, row, 1);
                break;
            case 'B':
                map.PlaceBox(col, row, 1);
                break;
            case 'b':
                map.PlaceBox(col, row, 2);
                break;
            case 'P':
                cell = {.GroundIndex = 0, .ObjectIndex = 4, .CanMove = 1, .CanDestroy = 0, .Reserved = {0, 0}};
                break;
            case '1':
            case '2':
                map.SetPlayerStart(line[col] - '1', col, row);
                break;
            case '*':
                map.SetPlayerStart(0, col, row);
                map.SetPlayerStart(1, col, row);
                break;
            }
        }
        ++row;
    }
    return map;
}

/// A round played from a script of key changes, with the lines `mapctl play` prints for it.
struct TPlayed
{
    TPlayRound Round;
    std::vector<std::string> Log;
};

inline TPlayed Play(const TMapDocument &map, std::string_view script, int steps, std::uint64_t seed = 1)
{
    std::istringstream in{std::string(script)};
    const std::vector<TScriptLine> lines = ReadPlayScript(in);
    TPlayed played{TPlayRound(map, seed), {}};
    PlayScript(played.Round, lines, steps,
               [&](int step, const TPlayEvent &event) { played.Log.push_back(PlayEventLine(step, event)); });
    return played;
}

using TLog = std::vector<std::string>;

/// One row of a rule table: a field, the keys, how long to play, and every event expected.
struct TScene
{
    const char *Name;
    TMapDocument Map;
    const char *Script;
    int Steps;
    TLog Log;
};

inline std::string PieceName(TBlastPiece piece)
{
    constexpr const char *names[] = {"centre", "horizontal", "vertical", "end-up", "end-down", "end-left", "end-right"};
    return names[static_cast<int>(piece)];
}

/// The blast cells as "C R piece MadeAt", sorted: the rules promise no order among them.
inline std::vector<std::string> BlastCells(const TPlayRound &round)
{
    std::vector<std::string> cells;
    for (const TBlastCell &cell : round.Blasts())
        cells.push_back(std::to_string(cell.Cell.Col) + ' ' + std::to_string(cell.Cell.Row) + ' ' +
                        PieceName(cell.Piece) + ' ' + std::to_string(cell.MadeAt));
    std::sort(cells.begin(), cells.end());
    return cells;
}

inline void ExpectLogs(std::initializer_list<TScene> scenes)
{
    for (const TScene &scene : scenes)
        EXPECT_EQ(Play(scene.Map, scene.Script, scene.Steps).Log, scene.Log) << scene.Name;
}
} // namespace playtest
