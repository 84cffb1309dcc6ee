#pragma once

#include "TMapDocument.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

/// The document's undo and redo steps. A step is stored as the byte runs in which the map
/// image before and after it differ (XOR of the two), so one diff serves both directions and
/// a press costs a few bytes while a step that rewrites the whole image costs at most
/// MaxStepBytes. Past `maxSteps` steps the oldest goes first.
class TMapHistory
{
public:
    static constexpr std::size_t DefaultMaxSteps = 10000;
    /// Largest encoded step: every byte of the image changed, plus one run header.
    static constexpr std::size_t MaxStepBytes = MapImageSize + 4;

    explicit TMapHistory(std::size_t maxSteps = DefaultMaxSteps);

    /// Records the change from `before` to `after` as one step, dropping every step that could
    /// have been redone. An unchanged document records nothing; returns whether a step was added.
    bool Record(const TMapDocument &before, const TMapDocument &after);

    /// Records the change from `before` to `after` in place of the last step, which the caller
    /// recorded from `before` with nothing undone since: an edit that goes on after its first
    /// record (a drag stroke) stays one step. Returns whether a step stands for it now (none
    /// when `after` equals `before`).
    bool RecordAgain(const TMapDocument &before, const TMapDocument &after);

    /// Takes `document` back over the last recorded step; false, and no change, when there is
    /// none. `document` must be as the history left it (every change since recorded).
    bool Undo(TMapDocument &document);
    /// Applies again the last undone step; false, and no change, when there is none.
    bool Redo(TMapDocument &document);

    std::size_t UndoCount() const { return FNext; }
    std::size_t RedoCount() const { return FSteps.size() - FNext; }
    /// Bytes the steps hold: their encodings plus the bookkeeping of each step.
    std::size_t MemoryBytes() const;

private:
    /// Runs of the XOR of two images: [offset u16][length u16][length bytes] ...
    using TStep = std::vector<std::uint8_t>;

    static TStep Encode(const TMapImage &before, const TMapImage &after);
    static void Apply(const TStep &step, TMapDocument &document);

    std::size_t FMaxSteps;
    std::deque<TStep> FSteps;
    std::size_t FNext = 0; ///< steps before this index can be undone, the rest redone
};
