/*
 * Pairs cells and player starts under the three symmetries, measures how far a map is from each,
 * and converts symmetries to and from their command-line spellings. Every symmetry is reduced to
 * two choices, whether it flips columns and whether it flips rows (Point flips both).
 * SymmetricCell, SymmetricStart and FindSymmetryBreaks all share that rule.
 */
#include "MapSymmetry.h"

#include <cstdint>
#include <utility>

namespace
{
// The left pixel of the last column: LastColumnX - x sends the top-left pixel of column c to that
// of column MapCols - 1 - c.
constexpr int LastColumnX = (MapCols - 1) * CellSize;
constexpr int LastRowY = (MapRows - 1) * CellSize;

bool FlipsColumns(TSymmetry symmetry)
{
    return symmetry != TSymmetry::TopBottom;
}

bool FlipsRows(TSymmetry symmetry)
{
    return symmetry != TSymmetry::LeftRight;
}
} // namespace

TCellPos SymmetricCell(TSymmetry symmetry, int col, int row)
{
    return {FlipsColumns(symmetry) ? MapCols - 1 - col : col, FlipsRows(symmetry) ? MapRows - 1 - row : row};
}

std::optional<TPlayerStart> SymmetricStart(TSymmetry symmetry, const TPlayerStart &start)
{
    // Computed in 64 bits so an extreme X or Y cannot overflow. A result outside the 32-bit range
    // gives no mirror rather than a wrapped value.
    const std::int64_t x = FlipsColumns(symmetry) ? std::int64_t{LastColumnX} - start.X : start.X;
    const std::int64_t y = FlipsRows(symmetry) ? std::int64_t{LastRowY} - start.Y : start.Y;
    if (!std::in_range<std::int32_t>(x) || !std::in_range<std::int32_t>(y))
        return std::nullopt;
    return TPlayerStart{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

TSymmetryBreaks FindSymmetryBreaks(const TMapDocument &document, TSymmetry symmetry)
{
    TSymmetryBreaks breaks;
    int differingCells = 0;
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            const TCellPos twin = SymmetricCell(symmetry, col, row);
            // A cell on the axis is its own twin and always compares equal, so only true pairs are
            // counted.
            if (!(document.FMap[col][row] == document.FMap[twin.Col][twin.Row]))
                ++differingCells;
        }
    }
    // Every differing cell was met once from each side of its pair.
    breaks.Cells = differingCells / 2;
    // Comparing with an empty optional counts as different, so a player one whose start has no
    // mirror always breaks the symmetry.
    breaks.Players = document.FPlayers[1] != SymmetricStart(symmetry, document.FPlayers[0]);
    return breaks;
}

std::string_view SymmetryName(TSymmetry symmetry)
{
    return WordsOf(symmetry).Option;
}

std::optional<TSymmetry> SymmetryNamed(std::string_view name)
{
    // Exact, case-sensitive comparison against each Option spelling.
    for (const TSymmetry symmetry : AllSymmetries)
        if (SymmetryName(symmetry) == name)
            return symmetry;
    return std::nullopt;
}

std::string SymmetryChoices(std::string_view between, std::string_view beforeLast)
{
    std::string choices;
    for (std::size_t i = 0; i < SymmetryWords.size(); ++i) {
        if (i != 0)
            choices += i + 1 == SymmetryWords.size() ? beforeLast : between;
        choices += SymmetryWords[i].Option;
    }
    return choices;
}
