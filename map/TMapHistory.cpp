/*
 * Stores undo history as XOR deltas of whole map images, so applying one step twice restores the
 * image and the same routine serves both Undo and Redo. FSteps holds the steps in order and FNext
 * divides them: the steps before it can be undone and the rest redone. Record drops the redo tail,
 * appends a step, trims the oldest step once there are more than FMaxSteps, and moves FNext to the
 * end. Undo and Redo need the document to be exactly in the state the cursor describes.
 */
#include "TMapHistory.h"

#include <algorithm>

namespace
{
// A run of unchanged bytes no longer than a run header is cheaper kept inside the run than
// split off; this is also what keeps a whole-image step within MaxStepBytes.
constexpr std::size_t RunHeaderBytes = 4;

void PutUInt16(std::vector<std::uint8_t> &out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::size_t GetUInt16(const std::uint8_t *at)
{
    return static_cast<std::size_t>(at[0]) | static_cast<std::size_t>(at[1]) << 8;
}

// The end of the run of changes starting at `start`: its last changed byte plus one, with
// short stretches of unchanged bytes taken in.
std::size_t RunEnd(const TMapImage &delta, std::size_t start)
{
    std::size_t end = start + 1;
    for (std::size_t at = end; at < delta.size(); ++at) {
        if (delta[at] == 0)
            continue;
        if (at - end > RunHeaderBytes)
            break;
        end = at + 1;
    }
    return end;
}
} // namespace

// A limit of 0 is raised to 1, so the newest step is always kept.
TMapHistory::TMapHistory(std::size_t maxSteps) : FMaxSteps(std::max<std::size_t>(maxSteps, 1))
{
}

bool TMapHistory::Record(const TMapDocument &before, const TMapDocument &after)
{
    if (before == after)
        return false;
    // A new change makes every redoable step meaningless, so those steps are erased before the new
    // one is appended.
    FSteps.erase(FSteps.begin() + static_cast<std::ptrdiff_t>(FNext), FSteps.end());
    FSteps.push_back(Encode(before.Image(), after.Image()));
    if (FSteps.size() > FMaxSteps)
        FSteps.pop_front();
    FNext = FSteps.size();
    return true;
}

bool TMapHistory::RecordAgain(const TMapDocument &before, const TMapDocument &after)
{
    // A step is replaced only when the cursor sits at the end; otherwise this acts as a plain
    // Record. If after equals before, the replaced step is dropped and nothing takes its place.
    if (FNext > 0 && FNext == FSteps.size()) {
        FSteps.pop_back();
        --FNext;
    }
    return Record(before, after);
}

bool TMapHistory::Undo(TMapDocument &document)
{
    if (FNext == 0)
        return false;
    // The cursor moves back first because FSteps[FNext - 1] is the last step that was applied.
    --FNext;
    Apply(FSteps[FNext], document);
    return true;
}

bool TMapHistory::Redo(TMapDocument &document)
{
    if (FNext == FSteps.size())
        return false;
    Apply(FSteps[FNext], document);
    ++FNext;
    return true;
}

std::size_t TMapHistory::MemoryBytes() const
{
    std::size_t bytes = 0;
    for (const TStep &step : FSteps)
        bytes += sizeof(TStep) + step.capacity();
    return bytes;
}

TMapHistory::TStep TMapHistory::Encode(const TMapImage &before, const TMapImage &after)
{
    TMapImage delta;
    std::transform(before.begin(), before.end(), after.begin(), delta.begin(),
                   [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a ^ b); });
    TStep step;
    // Offsets and lengths are stored as 16 bits, which is enough for an image of MapImageSize
    // bytes.
    for (std::size_t start = 0; start < delta.size(); ++start) {
        if (delta[start] == 0)
            continue;
        const std::size_t end = RunEnd(delta, start);
        PutUInt16(step, start);
        PutUInt16(step, end - start);
        step.insert(step.end(), delta.begin() + static_cast<std::ptrdiff_t>(start),
                    delta.begin() + static_cast<std::ptrdiff_t>(end));
        // The loop's ++start then continues from the first byte after the run.
        start = end - 1;
    }
    step.shrink_to_fit();
    return step;
}

void TMapHistory::Apply(const TStep &step, TMapDocument &document)
{
    // XORing the delta onto the current image works in either direction because the document must
    // hold exactly one side of the step.
    TMapImage image = document.Image();
    for (std::size_t at = 0; at < step.size();) {
        const std::size_t offset = GetUInt16(step.data() + at);
        const std::size_t length = GetUInt16(step.data() + at + 2);
        at += RunHeaderBytes;
        for (std::size_t i = 0; i < length; ++i)
            image[offset + i] ^= step[at + i];
        at += length;
    }
    document.ApplyImage(image);
}
