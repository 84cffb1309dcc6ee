#pragma once

#include "TWriteTarget.h"

#include <cstdint>
#include <span>

/// How long an in-place write waits for another one of the same file to finish.
inline constexpr int InPlaceLockWaitSeconds = 5;

/// Overwrites the existing regular file `target.File` with `bytes` in place, for a folder
/// where no new file can be created (TWriteBranch::InPlace). An exclusive lock (flock) on the
/// file is held from before its previous content is read until after the last fsync, so two
/// such writes never mix; a second one waits up to InPlaceLockWaitSeconds, then fails. The
/// whole previous content is kept aside, so that a write that fails puts it back, length and
/// all, and reads it back to be sure. Throws EFCreateError naming `target.Shown()` with the
/// cause, what was done and whether the previous content is back.
void WriteInPlace(const TWriteTarget &target, std::span<const std::uint8_t> bytes);
