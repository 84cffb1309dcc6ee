#pragma once

#include "TTargetLock.h"
#include "TWriteTarget.h"

#include <cstdint>
#include <span>

/// Overwrites the existing regular file `target.File` with `bytes` in place, for a folder
/// where no new file can be created (TWriteBranch::InPlace), through `lock`, which the caller
/// holds from before the previous content is read until after the last fsync. The whole
/// previous content is kept aside, so that a write that fails puts it back, length and
/// all, and reads it back to be sure. Throws EFCreateError naming `target.Shown()` with the
/// cause, what was done and whether the previous content is back.
void WriteInPlace(const TWriteTarget &target, const TTargetLock &lock, std::span<const std::uint8_t> bytes);
