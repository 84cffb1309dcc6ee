/*
 * Rewrites an existing file in place for a folder that allows no new file: WriteInPlace saves the
 * head the new bytes will cover, Replace writes and then cuts to length, and on any failure
 * PutBack restores the saved head and the old length before the error is thrown.
 */
#include "InPlaceWrite.h"

#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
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
    return file.WriteAllAt(bytes, 0) && ::fsync(file.Get()) == 0 &&
           ::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(file.Get()) == 0;
}

bool PutBack(const TFileDescriptor &file, std::span<const std::uint8_t> previous, off_t previousSize)
{
    return file.WriteAllAt(previous, 0) && ::ftruncate(file.Get(), previousSize) == 0 &&
           ::fsync(file.Get()) == 0;
}
} // namespace

void WriteInPlace(const std::filesystem::path &file, std::span<const std::uint8_t> bytes,
                  const std::string &shownPath)
{
    // O_NOFOLLOW fails the open on a symbolic link, so only the file itself is rewritten.
    TFileDescriptor fd(::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat info{};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0)
        throw EFCreateError(shownPath, ErrorCause(errno));
    // Saves only what the write can cover: 500 new bytes over a 2000-byte file saves 500, and 3000
    // new bytes saves 2000.
    std::vector<std::uint8_t> previous(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(info.st_size)));
    if (!fd.ReadAllAt(previous, 0))
        throw EFCreateError(shownPath, ErrorCause(errno));

    if (Replace(fd, bytes))
        return;
    // Read before PutBack can change errno, so the message names the first failure.
    const std::string cause = ErrorCause(errno);
    const bool restored = PutBack(fd, previous, info.st_size);
    throw EFCreateError(shownPath, cause + "; it was written in place, as no new file can be created in its folder, " +
                                       (restored ? "and its previous content was put back"
                                                 : "and its previous content could not be put back"));
}
