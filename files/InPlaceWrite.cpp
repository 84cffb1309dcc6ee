/*
 * Rewrites an existing file in place when no temporary file can be created beside it. The previous
 * content is read whole first; the new bytes are written and synced, and then the file is cut to
 * length. On failure the old bytes are written back, cut to their length, synced and read back to
 * confirm. Either way the failure is thrown as EFCreateError.
 */
#include "InPlaceWrite.h"

#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace
{
// The data goes to disk before the file is cut to its new length, so a failure up to the
// cut leaves every byte past the new content where it was.
bool Replace(const TFileDescriptor &file, std::span<const std::uint8_t> bytes)
{
    // The chain stops at the first failing step, so errno still holds that step's cause for the
    // caller.
    return file.WriteAllAt(bytes, 0) && ::fsync(file.Get()) == 0 &&
           ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(file.Get()) == 0;
}

bool HoldsExactly(const TFileDescriptor &file, std::span<const std::uint8_t> expected)
{
    std::vector<std::uint8_t> content;
    return file.ReadWhole(content) && std::ranges::equal(content, expected);
}

bool PutBack(const TFileDescriptor &file, std::span<const std::uint8_t> previous)
{
    return file.WriteAllAt(previous, 0) && ::ftruncate(file.Get(), static_cast<off_t>(previous.size())) == 0 &&
           ::fsync(file.Get()) == 0 && HoldsExactly(file, previous);
}
} // namespace

void WriteInPlace(const TWriteTarget &target, const TTargetLock &lock, std::span<const std::uint8_t> bytes)
{
    const TFileDescriptor &fd = lock.File();
    std::vector<std::uint8_t> previous;
    if (!fd.IsOpen() || !fd.ReadWhole(previous)) {
        // A descriptor that never opened sets no errno of its own, so it is reported as a missing
        // file.
        const int error = fd.IsOpen() ? errno : ENOENT;
        throw EFCreateError(target.Shown(), ErrorCause(error));
    }

    if (Replace(fd, bytes))
        return;
    // The cause is taken before PutBack, whose calls may overwrite errno.
    const std::string cause = ErrorCause(errno);
    const bool restored = PutBack(fd, previous);
    throw EFCreateError(target.Shown(),
                        cause + "; it was written in place, as no new file can be created in its folder, " +
                            (restored ? "and its previous content was put back"
                                      : "and its previous content could not be put back: the file may be damaged"));
}
