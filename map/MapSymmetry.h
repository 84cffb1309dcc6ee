#pragma once

#include "MapCells.h"
#include "TMapDocument.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

/// The three ways a two-player map can be fair: left-right (column c against 14 - c),
/// top-bottom (row r against 12 - r) and point (both at once, about the centre cell).
enum class TSymmetry {
    LeftRight,
    TopBottom,
    Point,
};

inline constexpr std::array<TSymmetry, 3> AllSymmetries = {TSymmetry::LeftRight, TSymmetry::TopBottom,
                                                           TSymmetry::Point};

/// The cell that (col, row) is paired with under `symmetry`.
TCellPos SymmetricCell(TSymmetry symmetry, int col, int row);

/// The start that mirrors `start` under `symmetry`: (560 - x, y), (x, 480 - y) or both; none
/// when that lies beyond the 32-bit range a start is stored in (x or y far left of or above
/// the field).
std::optional<TPlayerStart> SymmetricStart(TSymmetry symmetry, const TPlayerStart &start);

/// How far a map is from one symmetry.
struct TSymmetryBreaks
{
    int Cells = 0;        ///< pairs of cells whose twelve bytes differ, each pair counted once
    bool Players = false; ///< player two is not the mirror of player one

    bool Holds() const { return Cells == 0 && !Players; }
};

TSymmetryBreaks FindSymmetryBreaks(const TMapDocument &document, TSymmetry symmetry);

/// Every spelling of a symmetry, so that mapctl, its report and the editor's texts agree.
struct TSymmetryWords
{
    std::string_view Option;   ///< "lr": the command line (edit's mirror, lint --symmetric)
    std::string_view English;  ///< "left-right": mapctl lint's report
    std::string_view Mode;     ///< "左右": the editor's mirror mode
    std::string_view Property; ///< "左右对称": the editor's map check
};

/// Indexed by TSymmetry, in the order of AllSymmetries.
inline constexpr std::array<TSymmetryWords, 3> SymmetryWords = {{
    {"lr", "left-right", "左右", "左右对称"},
    {"tb", "top-bottom", "上下", "上下对称"},
    {"point", "point", "中心", "中心对称"},
}};

constexpr const TSymmetryWords &WordsOf(TSymmetry symmetry)
{
    return SymmetryWords[static_cast<int>(symmetry)];
}

/// "lr", "tb" or "point", as the command line spells them.
std::string_view SymmetryName(TSymmetry symmetry);
/// The symmetry SymmetryName spells `name`; none for any other word.
std::optional<TSymmetry> SymmetryNamed(std::string_view name);
/// The command line's spellings joined: "lr|tb|point" with ("|", "|"), "lr, tb or point"
/// with (", ", " or ").
std::string SymmetryChoices(std::string_view between, std::string_view beforeLast);
