#pragma once

#include "MapGeometry.h"
#include "TDangerMap.h"

#include <array>
#include <vector>

/// The order a search tries the four directions in; a bot draws it from its seed so that no
/// direction is favoured on a tie.
using TDirectionOrder = std::array<TDirection, 4>;
/// The order of AllDirections, for a search whose ties favour nobody in particular.
inline constexpr TDirectionOrder FixedDirectionOrder{TDirection::Up, TDirection::Down, TDirection::Left,
                                                     TDirection::Right};

/// Where a player can walk without a blast catching it on the way, and when it gets there:
/// a breadth-first search over the free cells, timed by the walking rules (half a walk on
/// the cell it leaves, half on the cell it enters).
class TSafeRoutes
{
public:
    static constexpr int AllCells = MapCols * MapRows;

    TSafeRoutes() { FCells.reserve(AllCells); }

    /// Searches from `start`, where the player is free to set off at `step`, walking each
    /// cell in `walkSteps`. Cells holding an object or a balloon are not entered. The search
    /// stops once it has found `enoughSafe` cells that stay safe; returns how many it found.
    int Search(const TDangerMap &danger, TPlayCell start, int step, int walkSteps,
               const TDirectionOrder &order = FixedDirectionOrder, int enoughSafe = AllCells);

    /// The danger map of the last search.
    const TDangerMap &Danger() const { return *FDanger; }
    /// The cells reached, nearest first (`start` first).
    const std::vector<TPlayCell> &Cells() const { return FCells; }
    bool Reached(TPlayCell cell) const { return FDistance[cell.Col][cell.Row] >= 0; }
    /// Cells walked from `start`; requires Reached(cell).
    int Distance(TPlayCell cell) const { return FDistance[cell.Col][cell.Row]; }
    /// The first step the player stands on `cell`; requires Reached(cell).
    int Enters(TPlayCell cell) const { return FEnters[cell.Col][cell.Row]; }
    /// Whether, once there, the player could stay on `cell` and never be caught.
    bool SafeToStay(TPlayCell cell) const { return FDanger->Until(cell) < Enters(cell); }
    /// How many of the cells reached stay safe (up to the search's `enoughSafe`).
    int SafeCells() const { return FSafe; }
    /// The direction of the first walk toward `cell`; requires Reached(cell), cell != start.
    TDirection FirstStep(TPlayCell cell) const { return FFirst[cell.Col][cell.Row]; }

private:
    template <typename T> using TCellGrid = std::array<std::array<T, MapRows>, MapCols>;

    const TDangerMap *FDanger = nullptr;
    TCellGrid<int> FDistance{};
    TCellGrid<int> FEnters{};
    TCellGrid<TDirection> FFirst{};
    std::vector<TPlayCell> FCells;
    int FSafe = 0;
};
