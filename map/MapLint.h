#pragma once

#include "MapSymmetry.h"
#include "TMapDocument.h"

#include <array>
#include <optional>
#include <vector>

/// What can make a map unplayable or unfair.
enum class TLintRule {
    StartOutsideGrid,   ///< a start's pixel lies outside the 600 x 520 field
    StartOffCellCorner, ///< a start is not on the top-left pixel of a cell
    StartsShareCell,    ///< both players start on one cell
    StartOnObject,      ///< a start's cell holds an object (Value: its ObjectIndex)
    NoEscape,           ///< no cell outside a first bomb's cross can be reached in time
    PlayersCannotMeet,  ///< no path of empty or destructible cells joins the two starts
    GroundOutOfRange,   ///< Value: a GroundIndex outside 0 ... 5
    BuildingOutOfRange, ///< Value: an ObjectIndex the "building" sheet has no pattern for
    BoxOutOfRange,      ///< Value: an ObjectIndex the "box" sheet has no pattern for
    CanMoveNotFlag,     ///< Value: a CanMove byte other than 0 or 1
    CanDestroyNotFlag,  ///< Value: a CanDestroy byte other than 0 or 1
    NotSymmetric,       ///< the symmetry asked for is broken (see Symmetry)
};

struct TLintProblem
{
    TLintRule Rule = TLintRule::StartOutsideGrid;
    /// The cell at fault; for a start, the cell its pixel lies in; for PlayersCannotMeet,
    /// player one's cell; unused for NotSymmetric.
    TCellPos Cell;
    int Player = -1;    ///< 0 or 1 when the problem is one player's start
    TPlayerStart Start; ///< that player's start
    int Value = 0;
    TSymmetry Symmetry = TSymmetry::LeftRight;

    friend bool operator==(const TLintProblem &, const TLintProblem &) = default;
};

struct TLintOptions
{
    int Range = 1;                             ///< blast range of a first bomb, in cells
    std::optional<TSymmetry> RequiredSymmetry; ///< when set, breaking it is a problem
};

struct TLintReport
{
    /// In a fixed order: the starts, then the cells column by column, then symmetry.
    std::vector<TLintProblem> Problems;
    /// Indexed by TSymmetry: always filled, as information.
    std::array<TSymmetryBreaks, 3> Symmetry{};
};

/// Checks a map for what makes it unplayable or unfair.
TLintReport LintMap(const TMapDocument &document, const TLintOptions &options = {});
