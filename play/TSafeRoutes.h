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
/// the cell it leaves, half on the cell it enters). Past the cells it must find, the search
/// goes on only as far as it is read, nearest cells first: a bot that escapes or finds a goal
/// close by never pays for the far side of the field.
class TSafeRoutes
{
public:
    static constexpr int AllCells = MapCols * MapRows;

    TSafeRoutes() { FCells.reserve(AllCells); }

    /// Searches from `start`, where the player is free to set off at `step`, walking each
    /// cell in `walkSteps`. Cells holding an object or a balloon are not entered. The search
    /// runs until it has found `enoughSafe` cells that stay safe, or every cell reachable;
    /// returns how many safe ones it found.
    int Search(const TDangerMap &danger, TPlayCell start, int step, int walkSteps,
               const TDirectionOrder &order = FixedDirectionOrder, int enoughSafe = AllCells);

    /// The danger map of the last search.
    const TDangerMap &Danger() const { return *FDanger; }
    /// Whether a cell is reached as the `index`-th nearest (from 0, `start`), searching on
    /// as far as that takes.
    bool Has(std::size_t index) const
    {
        while (FCells.size() <= index && SearchOn())
            ;
        return index < FCells.size();
    }
    /// The `index`-th nearest cell reached; requires Has(index).
    TPlayCell Cell(std::size_t index) const { return FCells[index]; }
    /// Whether the player can get to `cell`, searching on to the end if need be.
    bool Reached(TPlayCell cell) const
    {
        while (FDistance[cell.Col][cell.Row] < 0 && SearchOn())
            ;
        return FDistance[cell.Col][cell.Row] >= 0;
    }
    /// Cells walked from `start`; requires Reached(cell).
    int Distance(TPlayCell cell) const { return FDistance[cell.Col][cell.Row]; }
    /// The first step the player stands on `cell`; requires Reached(cell).
    int Enters(TPlayCell cell) const { return FEnters[cell.Col][cell.Row]; }
    /// Whether, once there, the player could stay on `cell` and never be caught.
    bool SafeToStay(TPlayCell cell) const { return FDanger->Until(cell) < Enters(cell); }
    /// How many of the cells reached so far stay safe (at least the search's `enoughSafe`
    /// when there are that many).
    int SafeCells() const { return FSafe; }
    /// The direction of the first walk toward `cell`; requires Reached(cell), cell != start.
    TDirection FirstStep(TPlayCell cell) const { return FFirst[cell.Col][cell.Row]; }

private:
    template <typename T> using TCellGrid = std::array<std::array<T, MapRows>, MapCols>;

    /// Walks on from the next cell found; false once every reachable cell is found.
    bool SearchOn() const;

    const TDangerMap *FDanger = nullptr;
    int FStep = 0;
    int FWalkSteps = 0;
    TDirectionOrder FOrder = FixedDirectionOrder;
    // The search is carried on as it is read, so its state changes under const readers.
    mutable TCellGrid<int> FDistance{};
    mutable TCellGrid<int> FEnters{};
    mutable TCellGrid<TDirection> FFirst{};
    mutable std::vector<TPlayCell> FCells;
    mutable std::size_t FNext = 0; ///< the next of FCells to walk on from
    mutable int FSafe = 0;
};
