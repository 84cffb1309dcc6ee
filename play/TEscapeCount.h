#pragma once

#include "MapGeometry.h"
#include "TDangerMap.h"

#include <array>
#include <cstdint>
#include <vector>

/// How much room a player has to survive what is on the field, if it escapes as well as it
/// can, waiting for blasts to pass included: the places (a time and a cell) where it can still
/// be without being caught and from which it can stay free until every blast is over. Time is
/// counted in slots of one walk from the step the player is free to set off; in each slot it
/// either stands or walks one cell, half the walk on each cell, as the rules time a walk.
/// None left means the player is caught whatever it does.
class TEscapeCount
{
public:
    /// Counts for a player on `start`, free to set off at `step`, walking a cell in
    /// `walkSteps`, over slots up to step `until`: a blast after it is taken as never coming,
    /// and a cell still covered at its end as no place to stay.
    int Count(const TDangerMap &danger, TPlayCell start, int step, int walkSteps, int until);

private:
    /// A set of cells by CellIndex, one bit a cell, so that a slot's moves are a few word
    /// operations: a step up or down is a shift by one, left or right by a column's length.
    struct TCells
    {
        static constexpr int Words = 4;
        static_assert(Words * 64 >= MapCols * MapRows);
        std::array<std::uint64_t, Words> Bits{};

        void Set(int index) { Bits[static_cast<std::size_t>(index / 64)] |= std::uint64_t{1} << (index % 64); }
        void Clear(int index) { Bits[static_cast<std::size_t>(index / 64)] &= ~(std::uint64_t{1} << (index % 64)); }
        TCells operator&(const TCells &other) const;
        TCells operator|(const TCells &other) const;
        /// Each cell moved `Cells` indices up (down when negative).
        template <int Cells> TCells Shifted() const;
        int Count() const;
    };

    static const TCells All;
    static const TCells NotTop;
    static const TCells NotBottom;
    /// The cells whose CellIndex passes `test`.
    template <typename TTest> static TCells Cells(TTest test);
    static TCells Neighbours(const TCells &cells);
    void Mark(const TDangerMap &danger, int step, int walkSteps, int slots);

    std::vector<TCells> FStand; ///< by slot: cells clear for the whole slot
    std::vector<TCells> FLeave; ///< by slot: cells clear for its first half
    std::vector<TCells> FEnter; ///< by slot: open cells clear for its second half
    std::vector<TCells> FReach; ///< by slot: cells the player can be on at the slot's start
};
