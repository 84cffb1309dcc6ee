#pragma once

#include "MapCells.h"
#include "MapLint.h"
#include "MapSymmetry.h"
#include "TMapDocument.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

/// The small changes a balance suggestion is made of.
enum class TEditKind { AddBox, RemoveBox, MoveBuilding, OpenPassage, ClosePassage };

/// One tool applied to one cell, as `mapctl edit`'s "apply C R PAGE TAG" spells it.
struct TCellChange
{
    TCellPos Cell;
    int Page = GroundPage;
    int Tag = 1;

    friend bool operator==(const TCellChange &, const TCellChange &) = default;
};

/// One small edit: its changes applied in order, and, when the field is symmetric, the same
/// changes on the mirror cells.
struct TBalanceEdit
{
    TEditKind Kind = TEditKind::AddBox;
    std::vector<TCellChange> Changes;
    std::optional<TSymmetry> Mirrored; ///< the symmetry whose mirror changes are among Changes

    friend bool operator==(const TBalanceEdit &, const TBalanceEdit &) = default;
};

/// Every single edit of `map` that lint takes as it took the map: a box added on an empty cell
/// or taken away, a building moved one cell onto an empty one, a building between two empty
/// cells taken away (a passage opened), a building put in a one-cell corridor (a passage
/// closed); then, for each symmetry the field's cells hold, each of those edits together with
/// its mirror image. No edit touches a start's cell or adds a problem lint did not report.
std::vector<TBalanceEdit> CandidateEdits(const TMapDocument &map);

/// Whether `edits` touch no cell twice.
bool Disjoint(std::span<const TBalanceEdit> edits);

/// `map` with every change of `edits` applied, in order.
TMapDocument ApplyEdits(TMapDocument map, std::span<const TBalanceEdit> edits);

/// Whether lint finds nothing in `edited` beyond `before`, what it found in the map `edited` was
/// made from: that map is linted once, however many edits of it are tried.
bool LintTakes(std::span<const TLintProblem> before, const TMapDocument &edited);

/// The `mapctl edit` operations that make `edits`, one string each: "apply 3 4 2 2".
std::vector<std::string> EditOperations(std::span<const TBalanceEdit> edits);
