#pragma once

#include "TMapDocument.h"

#include <string>

/// A text picture of a map, stable and short, made for `git diff`: one line per row, two
/// characters a cell (ground, then object), then the two players, then a full line for every
/// cell the two characters do not tell completely.
///
/// Ground: '.' for 0, '1' ... '9' for that index, '?' for anything else.
/// Object: '.' for none (index 0); 'A' ... 'Z' for building 1 ... 26 and 'a' ... 'z' for box
/// 1 ... 26, by the sheet ObjectSheet picks; '?' for anything else.
/// A cell is told completely when its ground and object have a character of their own, its
/// flags are those the placement rule of its sheet writes, and its reserved bytes are zero.
std::string MapGridText(const TMapDocument &document);

/// "player N x X y Y" for player index 0 or 1 (N is 1 or 2).
std::string PlayerLine(int player, const TPlayerStart &start);

/// "cell C R ground G object O move M destroy D reserved xx xx": every byte of one cell.
std::string CellLine(int col, int row, const TMapCell &cell);
