/*
 * Builds the list of map edits a balancing search may try. TEditMaker goes through every cell that
 * is not a player start and proposes edits based on what the cell holds. CandidateEdits adds a
 * mirrored pair for each symmetry the map keeps exactly, then keeps only the edits that add no new
 * lint problem. ApplyEdits replays the cell changes through ApplyTool in order, Disjoint tells
 * whether a set of edits touches any cell twice, and EditOperations writes each change as an
 * "apply col row page tag" line.
 */
#include "BalanceEdits.h"

#include "MapLint.h"
#include "PlayCells.h"

#include <algorithm>
#include <array>
#include <map>

namespace
{
// A plain box that neither moves nor hides a building's look; the field's own when it has one.
constexpr int DefaultBoxTag = 2;
constexpr int DefaultBuildingTag = 1;
constexpr int DefaultGroundTag = 1;

bool IsBuilding(const TMapCell &cell)
{
    return HasObject(cell) && ObjectSheetOf(cell) == TObjectSheet::Building;
}

bool IsBox(const TMapCell &cell)
{
    return HasObject(cell) && ObjectSheetOf(cell) == TObjectSheet::Box;
}

// The tag of `page` the field uses most among those `allowed` takes; `fallback` when none.
template <typename Allowed> int CommonTag(const TMapDocument &map, int page, Allowed allowed, int fallback)
{
    // An ordered map, so ties go to the smallest tag: with counts {2: 5, 4: 5} the result is 2,
    // because only a strictly larger count replaces best.
    std::map<int, int> counts;
    for (const auto &column : map.FMap)
        for (const TMapCell &cell : column)
            if (HasObject(cell) && static_cast<int>(ObjectSheetOf(cell)) == page && allowed(cell.ObjectIndex))
                ++counts[cell.ObjectIndex];
    int best = fallback;
    int most = 0;
    for (const auto &[tag, count] : counts)
        if (count > most) {
            best = tag;
            most = count;
        }
    return best;
}

class TEditMaker
{
public:
    // Box tag 1, the pushable one, is never chosen. Building tags stop below DestructibleBuilding,
    // so an added building can never be blown up.
    explicit TEditMaker(const TMapDocument &map)
        : FMap(map),
          FBoxTag(CommonTag(
              map, BoxPage, [](int tag) { return tag >= 2 && tag <= PagePatternCount(BoxPage); }, DefaultBoxTag)),
          FBuildingTag(CommonTag(
              map, BuildingPage, [](int tag) { return tag >= 1 && tag < DestructibleBuilding; }, DefaultBuildingTag))
    {
    }

    std::vector<TBalanceEdit> Singles() const
    {
        std::vector<TBalanceEdit> edits;
        // Player start cells get no edit of their own.
        for (int col = 0; col < MapCols; ++col)
            for (int row = 0; row < MapRows; ++row)
                if (!IsStart({col, row}))
                    AddCellEdits({col, row}, edits);
        return edits;
    }

private:
    const TMapCell &At(TCellPos cell) const { return FMap.FMap[cell.Col][cell.Row]; }
    bool IsStart(TCellPos cell) const
    {
        return StartCell(FMap.FPlayers[0]) == cell || StartCell(FMap.FPlayers[1]) == cell;
    }
    // Empty excludes start cells so that no building is moved onto a start. Open counts a start as
    // open ground.
    bool Empty(TCellPos cell) const { return Inside(cell) && !HasObject(At(cell)) && !IsStart(cell); }
    bool Open(TCellPos cell) const { return Inside(cell) && !HasObject(At(cell)); }
    // Cells outside the grid count as walls, so a cell against the edge can be a corridor.
    bool Wall(TCellPos cell) const { return !Inside(cell) || IsBuilding(At(cell)); }

    // Taking an object away lays the cell's own ground again, so only the object changes.
    TCellChange Clear(TCellPos cell) const
    {
        const int ground = At(cell).GroundIndex;
        // A ground index outside the page's patterns is replaced with DefaultGroundTag.
        return {cell, GroundPage, ground >= 1 && ground <= PagePatternCount(GroundPage) ? ground : DefaultGroundTag};
    }

    void AddCellEdits(TCellPos cell, std::vector<TBalanceEdit> &edits) const
    {
        const TMapCell &here = At(cell);
        if (!HasObject(here)) {
            // Every empty cell can take a box; blocking a corridor with a building is offered in
            // addition.
            edits.push_back({TEditKind::AddBox, {{cell, BoxPage, FBoxTag}}, std::nullopt});
            if (Corridor(cell))
                edits.push_back({TEditKind::ClosePassage, {{cell, BuildingPage, FBuildingTag}}, std::nullopt});
        } else if (IsBox(here)) {
            edits.push_back({TEditKind::RemoveBox, {Clear(cell)}, std::nullopt});
        } else if (IsBuilding(here)) {
            if (Between(cell))
                edits.push_back({TEditKind::OpenPassage, {Clear(cell)}, std::nullopt});
            // One move is offered for each empty neighbour. The old cell is cleared and the same
            // ObjectIndex is placed at the target, so a destructible building stays destructible.
            for (const TDirection direction : AllDirections)
                if (const TCellPos to = Neighbour(cell, direction); Empty(to))
                    edits.push_back(
                        {TEditKind::MoveBuilding, {Clear(cell), {to, BuildingPage, here.ObjectIndex}}, std::nullopt});
        }
    }

    // Walls on two opposite sides, open ground on the other two: a one-cell passage.
    bool Corridor(TCellPos cell) const
    {
        // Example: buildings (or the edge) left and right and open cells above and below make a
        // vertical corridor.
        const auto across = [&](TDirection a, TDirection b, auto test) {
            return test(Neighbour(cell, a)) && test(Neighbour(cell, b));
        };
        const auto wall = [&](TCellPos c) { return Wall(c); };
        const auto open = [&](TCellPos c) { return Open(c); };
        return (across(TDirection::Left, TDirection::Right, wall) && across(TDirection::Up, TDirection::Down, open)) ||
               (across(TDirection::Up, TDirection::Down, wall) && across(TDirection::Left, TDirection::Right, open));
    }

    // Open ground on two opposite sides: taking the building away joins them.
    bool Between(TCellPos cell) const
    {
        // Only opposite open sides count, so a building in a corner between two open cells is not
        // opened.
        return (Open(Neighbour(cell, TDirection::Left)) && Open(Neighbour(cell, TDirection::Right))) ||
               (Open(Neighbour(cell, TDirection::Up)) && Open(Neighbour(cell, TDirection::Down)));
    }

    const TMapDocument &FMap;
    int FBoxTag;
    int FBuildingTag;
};

// The edit with its mirror image, when the mirror cells differ and come later in file order
// (so each pair is made once); none otherwise.
std::optional<TBalanceEdit> MirrorPair(const TBalanceEdit &edit, TSymmetry symmetry)
{
    TBalanceEdit pair = edit;
    pair.Mirrored = symmetry;
    for (const TCellChange &change : edit.Changes) {
        const TCellPos mirror = SymmetricCell(symmetry, change.Cell.Col, change.Cell.Row);
        // An edit whose mirror falls on one of its own cells, such as a cell on the axis, gets no
        // pair.
        if (std::ranges::any_of(edit.Changes, [&](const TCellChange &own) { return own.Cell == mirror; }))
            return std::nullopt;
        pair.Changes.push_back({mirror, change.Page, change.Tag});
    }
    // Changes[size] is the mirror of the first change; the pair is made only when the original
    // comes first in file order.
    if (!FileOrderLess(edit.Changes.front().Cell, pair.Changes[edit.Changes.size()].Cell))
        return std::nullopt;
    return pair;
}

std::vector<TCellPos> Cells(std::span<const TBalanceEdit> edits)
{
    std::vector<TCellPos> cells;
    for (const TBalanceEdit &edit : edits)
        for (const TCellChange &change : edit.Changes)
            cells.push_back(change.Cell);
    return cells;
}
} // namespace

std::vector<TBalanceEdit> CandidateEdits(const TMapDocument &map)
{
    const std::vector<TBalanceEdit> singles = TEditMaker(map).Singles();
    std::vector<TBalanceEdit> edits = singles;
    for (const TSymmetry symmetry : AllSymmetries) {
        // Only symmetries the map already keeps with no broken cell are used, so a pair keeps the
        // map symmetric.
        if (FindSymmetryBreaks(map, symmetry).Cells != 0)
            continue;
        for (const TBalanceEdit &edit : singles)
            if (std::optional<TBalanceEdit> pair = MirrorPair(edit, symmetry))
                edits.push_back(std::move(*pair));
    }
    // Each edit is tested alone against the unedited map; any lint problem that appears only after
    // it removes the edit.
    const std::vector<TLintProblem> before = LintMap(map).Problems;
    std::erase_if(edits,
                  [&](const TBalanceEdit &edit) { return !LintTakes(before, ApplyEdits(map, std::span(&edit, 1))); });
    return edits;
}

bool Disjoint(std::span<const TBalanceEdit> edits)
{
    std::vector<TCellPos> cells = Cells(edits);
    std::ranges::sort(cells, FileOrderLess);
    // Sorting brings equal cells next to each other, so any cell touched twice, within one edit or
    // across edits, makes this false. An empty span gives true.
    return std::ranges::adjacent_find(cells) == cells.end();
}

TMapDocument ApplyEdits(TMapDocument map, std::span<const TBalanceEdit> edits)
{
    for (const TBalanceEdit &edit : edits)
        for (const TCellChange &change : edit.Changes)
            map.ApplyTool(change.Cell.Col, change.Cell.Row, change.Page, change.Tag);
    return map;
}

bool LintTakes(std::span<const TLintProblem> before, const TMapDocument &edited)
{
    // Only membership is checked: problems that are fixed pass, and a problem listed twice
    // afterwards still passes if it was listed once before.
    return std::ranges::all_of(LintMap(edited).Problems, [&](const TLintProblem &problem) {
        return std::ranges::find(before, problem) != before.end();
    });
}

std::vector<std::string> EditOperations(std::span<const TBalanceEdit> edits)
{
    std::vector<std::string> operations;
    // One line per cell change, in edit order; a building move gives two lines.
    for (const TBalanceEdit &edit : edits)
        for (const TCellChange &change : edit.Changes)
            operations.push_back("apply " + std::to_string(change.Cell.Col) + ' ' + std::to_string(change.Cell.Row) +
                                 ' ' + std::to_string(change.Page) + ' ' + std::to_string(change.Tag));
    return operations;
}
