#pragma once

#include "TFileDescriptor.h"
#include "TWriteTarget.h"

#include <cstdint>
#include <vector>

/// How long a save waits for another one of the same file to finish.
inline constexpr int InPlaceLockWaitSeconds = 5;

/// An exclusive lock (flock) on the existing file a save replaces, taken before the file is
/// read and held until the rename or the last write, by every branch of every save of this
/// project, so that two saves of one file never lose one another's work. A save that waited
/// while another renamed a new file over the name locks that new file instead. A second save
/// waits up to InPlaceLockWaitSeconds, then fails. Nothing is locked when nothing is there.
class TTargetLock
{
public:
    /// Locks `target.File` when it exists and may be replaced. Throws EFCreateError naming
    /// `target.Shown()` when it cannot be opened or locked in time.
    explicit TTargetLock(const TWriteTarget &target);

    /// The locked file, open for reading and writing (writing only when it is not readable);
    /// not open when nothing was there.
    const TFileDescriptor &File() const { return FFile; }

    /// The locked file's whole content now; false with errno set.
    bool Read(std::vector<std::uint8_t> &content) const;

private:
    TFileDescriptor FFile{-1};
};
