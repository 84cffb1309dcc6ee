#include "TEscapeCount.h"

#include "PlayCells.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr int AllCells = MapCols * MapRows;
} // namespace

// Every cell; every cell but those of the top row, which have none above; and but the bottom's.
const TEscapeCount::TCells TEscapeCount::All = TEscapeCount::Cells([](int) { return true; });
const TEscapeCount::TCells TEscapeCount::NotTop = TEscapeCount::Cells([](int index) { return index % MapRows != 0; });
const TEscapeCount::TCells TEscapeCount::NotBottom =
    TEscapeCount::Cells([](int index) { return index % MapRows != MapRows - 1; });

template <typename TTest> TEscapeCount::TCells TEscapeCount::Cells(TTest test)
{
    TCells cells;
    for (int index = 0; index < AllCells; ++index)
        if (test(index))
            cells.Set(index);
    return cells;
}

TEscapeCount::TCells TEscapeCount::TCells::operator&(const TCells &other) const
{
    TCells result;
    for (std::size_t i = 0; i < Words; ++i)
        result.Bits[i] = Bits[i] & other.Bits[i];
    return result;
}

TEscapeCount::TCells TEscapeCount::TCells::operator|(const TCells &other) const
{
    TCells result;
    for (std::size_t i = 0; i < Words; ++i)
        result.Bits[i] = Bits[i] | other.Bits[i];
    return result;
}

// Bits shifted past either end are dropped; those past the last cell are left for the caller
// to mask (every use ands the result with a set of real cells).
template <int Cells> TEscapeCount::TCells TEscapeCount::TCells::Shifted() const
{
    constexpr int n = Cells > 0 ? Cells : -Cells;
    static_assert(n > 0 && n < 64);
    TCells result;
    for (std::size_t i = 0; i < Words; ++i) {
        if constexpr (Cells > 0)
            result.Bits[i] = (Bits[i] << n) | (i > 0 ? Bits[i - 1] >> (64 - n) : 0);
        else
            result.Bits[i] = (Bits[i] >> n) | (i + 1 < Words ? Bits[i + 1] << (64 - n) : 0);
    }
    return result;
}

int TEscapeCount::TCells::Count() const
{
    int count = 0;
    for (const std::uint64_t word : Bits)
        count += std::popcount(word);
    return count;
}

TEscapeCount::TCells TEscapeCount::Neighbours(const TCells &cells)
{
    return (cells & NotTop).Shifted<-1>() | (cells & NotBottom).Shifted<1>() | cells.Shifted<-MapRows>() |
           cells.Shifted<MapRows>();
}

int TEscapeCount::Count(const TDangerMap &danger, TPlayCell start, int step, int walkSteps, int until)
{
    const int slots = std::max(1, (until - step + walkSteps - 1) / walkSteps);
    const auto last = static_cast<std::size_t>(slots);
    Mark(danger, step, walkSteps, slots);
    FReach.resize(last + 1);
    FReach[0] = {};
    FReach[0].Set(CellIndex(start));
    for (std::size_t slot = 0; slot < last; ++slot) {
        const TCells &here = FReach[slot];
        FReach[slot + 1] = (here & FStand[slot]) | (Neighbours(here & FLeave[slot]) & FEnter[slot]);
    }
    // Back from the end: a place counts only when some way on from it stays free to the end.
    // Every place reached lies on a way from the start, so none counts when the start does not.
    TCells alive = FReach[last];
    const int end = step + slots * walkSteps;
    for (const int index : danger.Covered())
        if (danger.Until({index / MapRows, index % MapRows}) >= end)
            alive.Clear(index);
    int count = alive.Count();
    for (std::size_t slot = last; slot-- > 0;) {
        alive = FReach[slot] & ((FStand[slot] & alive) | (FLeave[slot] & Neighbours(alive & FEnter[slot])));
        count += alive.Count();
    }
    return count;
}

// What each slot allows, cell by cell: only cells some blast covers can be anything but free,
// and only in the slots their blasts overlap (a balloon's cell, from the first slot on).
void TEscapeCount::Mark(const TDangerMap &danger, int step, int walkSteps, int slots)
{
    // A balloon's cell opens once it bursts; its blast then keeps the player out a while more.
    const TCells open = Cells([&danger](int index) {
        return danger.OpenAt(index) || danger.Balloon({index / MapRows, index % MapRows});
    });
    const auto size = static_cast<std::size_t>(slots);
    FStand.assign(size, All);
    FLeave.assign(size, All);
    FEnter.assign(size, open);
    const int half = walkSteps / 2;
    for (const int index : danger.Covered()) {
        const TPlayCell cell{index / MapRows, index % MapRows};
        if (danger.Until(cell) < step)
            continue;
        const int lastSlot = std::min(slots - 1, (danger.Until(cell) - step) / walkSteps);
        if (danger.Balloon(cell))
            for (int slot = 0; slot <= std::min(lastSlot, (danger.BurstAt(cell) - step) / walkSteps); ++slot)
                FEnter[static_cast<std::size_t>(slot)].Clear(index);
        const int first = std::max(0, (danger.From(cell) - step) / walkSteps);
        for (int slot = first; slot <= lastSlot; ++slot) {
            const int from = step + slot * walkSteps;
            const auto at = static_cast<std::size_t>(slot);
            const bool leave = danger.ClearAt(index, from, from + half - 1);
            const bool enter = danger.ClearAt(index, from + half, from + walkSteps - 1);
            if (!leave)
                FLeave[at].Clear(index);
            if (!leave || !enter)
                FStand[at].Clear(index);
            if (!enter)
                FEnter[at].Clear(index);
        }
    }
}
