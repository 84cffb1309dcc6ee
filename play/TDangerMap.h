#pragma once

#include "MapGeometry.h"
#include "TPlayRound.h"

#include <array>
#include <climits>
#include <span>
#include <vector>

/// When blasts will cover each cell: the blasts burning now and every balloon on the field
/// at the step its fuse, or the first blast that reaches it, bursts it (chains included).
/// A cell's danger is kept as at most two spans of covered steps; a third blast on the cell
/// joins the spans nearest in time, so the steps between them count as covered too (a bot
/// reading it errs on the side of caution). Spans that ended before the round's step are
/// forgotten, so a map kept from an earlier step still reads right once something is added.
class TDangerMap
{
public:
    static constexpr int Never = INT_MAX / 2;

    /// Reads the round as its last step left it. Each of `extra` counts as one more balloon
    /// (its owner's range applies), as if dropped before the bursts of the next step.
    void Build(const TPlayRound &round, std::span<const TBalloon> extra = {});

    /// Counts `player`'s balloons as reaching `cells` farther than its range, from the next
    /// Build or Prepare on: a bot that may pick up a water drop before its balloons burst
    /// makes their blasts longer.
    void SetExtraReach(int player, int cells) { FExtraReach[static_cast<std::size_t>(player)] = cells; }

    /// Takes the fuse of the balloon on `cell` for `steps` longer than it is, from the next Build
    /// or Prepare on, until set back to 0: a person misjudges a fuse now and then.
    void MisjudgeFuse(TPlayCell cell, int steps) { FFuseError[cell.Col][cell.Row] = steps; }

    /// The part of Build that reads the round: the field, the blasts burning and
    /// the balloons, before any of them bursts. Many builds in one step start from it.
    void Prepare(const TPlayRound &round);
    /// As Build, starting from a map `prepared` from the same round.
    void Build(const TDangerMap &prepared, const TPlayRound &round, std::span<const TBalloon> extra = {});

    /// The first step a blast covers `cell`, or Never.
    int From(TPlayCell cell) const { return FFrom[cell.Col][cell.Row]; }
    /// The last step a blast covers `cell`, or -1.
    int Until(TPlayCell cell) const { return FUntil[cell.Col][cell.Row]; }
    /// Whether no blast covers `cell` in any step from `first` to `last`.
    bool Clear(TPlayCell cell, int first, int last) const { return ClearAt(CellIndex(cell), first, last); }
    /// Clear and Open by the cell's CellIndex, for searches that walk the field by index.
    bool ClearAt(int index, int first, int last) const
    {
        return last < Flat(FFrom)[index] || first > Flat(FUntil)[index] ||
               (first > Flat(FFirstEnd)[index] && last < Flat(FSecondFrom)[index]);
    }
    bool OpenAt(int index) const { return Flat(FOpen)[index]; }
    /// Whether a player may walk into `cell`: no object and no balloon (the extra ones
    /// included) on it.
    bool Open(TPlayCell cell) const { return OpenAt(CellIndex(cell)); }
    /// The cells some blast covers, by CellIndex, each once; those whose blasts are all over
    /// by the round's step may be among them.
    const std::vector<int> &Covered() const { return FCovered; }
    /// Whether a balloon (the extra one included) lies on `cell`.
    bool Balloon(TPlayCell cell) const { return FBalloon[cell.Col][cell.Row] >= 0; }
    /// The step the balloon on `cell` bursts; requires Balloon(cell).
    int BurstAt(TPlayCell cell) const { return FBursts[FBalloon[cell.Col][cell.Row]].At; }

private:
    template <typename T> using TCellGrid = std::array<std::array<T, MapRows>, MapCols>;
    template <typename T> static const T *Flat(const TCellGrid<T> &grid) { return grid[0].data(); }

    struct TBurst
    {
        TPlayCell Cell;
        int Range = 1;
        int At = 0;
        bool Done = false;
    };

    void Reset(const TPlayRound &round);
    void AddBalloon(const TPlayRound &round, const TBalloon &balloon);
    void BurstAll(const TPlayRound &round);
    std::size_t NextBurst() const;
    void Burst(const TPlayRound &round, const TBurst &burst);
    void Cover(TPlayCell cell, int first, int last);

    TCellGrid<int> FFrom{};
    TCellGrid<int> FUntil{};
    TCellGrid<int> FFirstEnd{};   ///< the last step of the first span (Until without a gap)
    TCellGrid<int> FSecondFrom{}; ///< the first step of the second span (From without a gap)
    TCellGrid<int> FBalloon{};    ///< index into FBursts, or -1
    TCellGrid<int> FClearedAt{};  ///< the step an object on the cell burns, or Never
    TCellGrid<bool> FOpen{};
    TCellGrid<int> FFuseError{}; ///< steps a balloon on the cell is taken to burst late
    std::vector<TBurst> FBursts;
    std::vector<int> FCovered;
    std::array<int, 2> FExtraReach{};
    int FNow = 0; ///< the step of the round read: spans ending before it are over
};
