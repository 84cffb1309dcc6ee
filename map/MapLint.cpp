/*
 * Checks a map document for starts that cannot be played, cell values the game cannot draw, and
 * broken symmetry, and collects every finding in a TLintReport. LintMap builds a TLinter, whose
 * Run makes three passes in a fixed order: starts, then cells column by column, then symmetry.
 * Each pass appends problems through Add, so the order of Problems is the order of the calls. The
 * two reachability checks share MovesFrom, a breadth-first search over the grid that steps only
 * where a passability test allows.
 */
#include "MapLint.h"

#include "MapCells.h"
#include "MapPatterns.h"

#include <cstdlib>
#include <deque>
#include <functional>

namespace
{
// Distance of a cell the search has not reached; every real distance is zero or more.
constexpr int Unreached = -1;

using TDistances = std::array<std::array<int, MapRows>, MapCols>;
using TPassable = std::function<bool(TCellPos)>;

// Fewest four-neighbour moves from `from` to every cell, stepping only onto passable cells.
TDistances MovesFrom(TCellPos from, const TPassable &passable)
{
    // Every entry starts as Unreached, which is how the search tells a new cell from a visited
    // one, so each cell is queued at most once.
    TDistances moves;
    for (auto &column : moves)
        column.fill(Unreached);
    // The start counts as reached in zero moves even when `passable` would reject it.
    moves[from.Col][from.Row] = 0;
    // The deque is used first in, first out, so cells leave it in order of distance and the first
    // distance written to a cell is the fewest moves.
    std::deque<TCellPos> queue{from};
    constexpr TCellPos steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        const TCellPos at = queue.front();
        queue.pop_front();
        for (const TCellPos step : steps) {
            const TCellPos next{at.Col + step.Col, at.Row + step.Row};
            // The grid test comes first so neither `moves` nor `passable` is used outside the
            // arrays; a visited cell is skipped before `passable` is asked.
            if (!TMapDocument::InGrid(next.Col, next.Row) || moves[next.Col][next.Row] != Unreached || !passable(next))
                continue;
            moves[next.Col][next.Row] = moves[at.Col][at.Row] + 1;
            queue.push_back(next);
        }
    }
    return moves;
}

// The cross covers the bomb's row and column up to `range` cells each way, whatever lies between.
// With range 1 at (3, 4) it holds (2, 4), (4, 4), (3, 3), (3, 5) and (3, 4) itself.
bool InBlast(TCellPos bomb, TCellPos cell, int range)
{
    return (cell.Row == bomb.Row && std::abs(cell.Col - bomb.Col) <= range) ||
           (cell.Col == bomb.Col && std::abs(cell.Row - bomb.Row) <= range);
}

bool CanEscapeFirstBomb(const TMapDocument &document, TCellPos start, int range)
{
    // Only cells without an object can be walked; the start cell is reached at distance 0 whether
    // or not it holds one.
    const TDistances moves = MovesFrom(start, [&](TCellPos at) { return !HasObject(document.FMap[at.Col][at.Row]); });
    // A cell is a refuge when it lies outside the cross and the search reaches it in at most range
    // + 1 moves. With range 1, the diagonal neighbour (col + 1, row + 1) is two moves away and 2 -
    // 1 <= 1, so it qualifies.
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if (moves[col][row] != Unreached && moves[col][row] - 1 <= range && !InBlast(start, {col, row}, range))
                return true;
    // No reachable cell lies outside the cross in time, which is also the result when every
    // neighbour of the start holds a solid object.
    return false;
}

// Player two's own cell need not be passable: the players meet when one reaches the other.
bool CanMeet(const TMapDocument &document, TCellPos one, TCellPos two)
{
    // Empty cells, cells whose object has a nonzero CanDestroy, and player two's cell are
    // walkable, so a path may run through boxes a blast can clear.
    const TDistances moves = MovesFrom(one, [&](TCellPos at) {
        const TMapCell &cell = document.FMap[at.Col][at.Row];
        return at == two || !HasObject(cell) || cell.CanDestroy != 0;
    });
    return moves[two.Col][two.Row] != Unreached;
}

// Holds the document and options by reference, so both must outlive Run. FReport is never cleared:
// a second Run would append every problem again.
class TLinter
{
public:
    TLinter(const TMapDocument &document, const TLintOptions &options) : FDocument(document), FOptions(options) {}

    TLintReport Run()
    {
        CheckStarts();
        CheckCells();
        CheckSymmetry();
        return FReport;
    }

private:
    const TMapDocument &FDocument;
    const TLintOptions &FOptions;
    TLintReport FReport;

    // Returns the new problem so callers can set fields Add does not take. The reference stays
    // valid only until the next Add, since emplace_back may reallocate.
    TLintProblem &Add(TLintRule rule, TCellPos cell, int value = 0)
    {
        TLintProblem &problem = FReport.Problems.emplace_back();
        problem.Rule = rule;
        problem.Cell = cell;
        problem.Value = value;
        return problem;
    }

    void AddForPlayer(TLintRule rule, int player, int value = 0)
    {
        const TPlayerStart &start = FDocument.FPlayers[player];
        TLintProblem &problem = Add(rule, StartCell(start), value);
        problem.Player = player;
        problem.Start = start;
    }

    // Each start is checked on its own first. The pair checks run only when both starts are in the
    // grid, because StartCell is used to index FMap. A shared cell is reported instead of, not as
    // well as, a failed meeting.
    void CheckStarts()
    {
        for (int player = 0; player < 2; ++player)
            CheckStartPlace(player);
        const TPlayerStart &one = FDocument.FPlayers[0];
        const TPlayerStart &two = FDocument.FPlayers[1];
        if (!StartInGrid(one) || !StartInGrid(two))
            return;
        if (StartCell(one) == StartCell(two))
            Add(TLintRule::StartsShareCell, StartCell(one));
        else if (!CanMeet(FDocument, StartCell(one), StartCell(two)))
            Add(TLintRule::PlayersCannotMeet, StartCell(one));
    }

    void CheckStartPlace(int player)
    {
        const TPlayerStart &start = FDocument.FPlayers[player];
        // A start outside the grid gets only this problem; the later checks index FMap by its
        // cell.
        if (!StartInGrid(start)) {
            AddForPlayer(TLintRule::StartOutsideGrid, player);
            return;
        }
        // A start off a cell corner is still judged by the cell its pixel lies in.
        if (start.X % CellSize != 0 || start.Y % CellSize != 0)
            AddForPlayer(TLintRule::StartOffCellCorner, player);
        const TCellPos cell = StartCell(start);
        const TMapCell &content = FDocument.FMap[cell.Col][cell.Row];
        // The object's index goes into Value. NoEscape is still checked for a start that stands on
        // an object.
        if (HasObject(content))
            AddForPlayer(TLintRule::StartOnObject, player, content.ObjectIndex);
        if (!CanEscapeFirstBomb(FDocument, cell, FOptions.Range))
            AddForPlayer(TLintRule::NoEscape, player);
    }

    void CheckCells()
    {
        for (int col = 0; col < MapCols; ++col)
            for (int row = 0; row < MapRows; ++row)
                CheckCellValues({col, row}, FDocument.FMap[col][row]);
    }

    void CheckCellValues(TCellPos at, const TMapCell &cell)
    {
        // Ground 0 (none) up to the ground page's pattern count is accepted. With the shipped
        // count of 5, a ground of 6 or -1 is reported.
        if (cell.GroundIndex < 0 || cell.GroundIndex > PagePatternCount(GroundPage))
            Add(TLintRule::GroundOutOfRange, at, cell.GroundIndex);
        // Object 0 means no object and is never checked. Any other index is measured against the
        // sheet ObjectSheetOf picks. With 3 box patterns, box index 4 gives BoxOutOfRange, while
        // the same index on the building sheet (5 patterns) passes.
        if (cell.ObjectIndex != 0) {
            const TObjectSheet sheet = ObjectSheetOf(cell);
            if (cell.ObjectIndex < 1 || cell.ObjectIndex > PagePatternCount(static_cast<int>(sheet)))
                Add(sheet == TObjectSheet::Box ? TLintRule::BoxOutOfRange : TLintRule::BuildingOutOfRange, at,
                    cell.ObjectIndex);
        }
        // The flags are meant to be 0 or 1; any larger byte is reported with its value.
        if (cell.CanMove > 1)
            Add(TLintRule::CanMoveNotFlag, at, cell.CanMove);
        if (cell.CanDestroy > 1)
            Add(TLintRule::CanDestroyNotFlag, at, cell.CanDestroy);
    }

    void CheckSymmetry()
    {
        // All three symmetries are measured and stored, so the report can show them even when none
        // is required.
        for (const TSymmetry symmetry : AllSymmetries)
            FReport.Symmetry[static_cast<int>(symmetry)] = FindSymmetryBreaks(FDocument, symmetry);
        const std::optional<TSymmetry> required = FOptions.RequiredSymmetry;
        // Only the required symmetry can raise a problem, and its Cell is left at the default
        // position.
        if (required && !FReport.Symmetry[static_cast<int>(*required)].Holds())
            Add(TLintRule::NotSymmetric, {}).Symmetry = *required;
    }
};
} // namespace

TLintReport LintMap(const TMapDocument &document, const TLintOptions &options)
{
    // A fresh linter for each call, so no report carries over from an earlier map.
    return TLinter(document, options).Run();
}
