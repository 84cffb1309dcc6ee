/*
 * Save entry points. A name is resolved once to a write target, and a lock is taken. The save then
 * either refuses, rewrites in place, or streams to a temporary and commits.
 */
#include "MapFile.h"

#include "InPlaceWrite.h"
#include "SaveName.h"
#include "StreamErrors.h"
#include "TStreamedWrite.h"

namespace fs = std::filesystem;

TWriteTarget ResolveMapTarget(const fs::path &target)
{
    return ResolveWriteTarget(MatchExistingName(target, target.filename().string()));
}

void WriteFileWithoutLoss(const TWriteTarget &target, const TTargetLock &lock, std::span<const std::uint8_t> bytes)
{
    // A refusal found while resolving comes before every branch, so nothing is opened or written.
    if (!target.Refusal.empty())
        throw EFCreateError(target.Shown(), target.Refusal);
    if (target.Branch == TWriteBranch::InPlace)
        return WriteInPlace(target, lock, bytes);
    TStreamedWrite write(target);
    write.Append(bytes);
    write.Commit();
}

void WriteFileWithoutLoss(const TWriteTarget &target, std::span<const std::uint8_t> bytes)
{
    const TTargetLock lock(target);
    WriteFileWithoutLoss(target, lock, bytes);
}

void WriteFileWithoutLoss(const fs::path &target, std::span<const std::uint8_t> bytes)
{
    WriteFileWithoutLoss(ResolveMapTarget(target), bytes);
}
