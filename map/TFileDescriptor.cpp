/*
 * Owns one POSIX file descriptor and closes it at most once. Reads and writes at a given offset
 * loop until the whole span is done and report failure as false, with the reason in errno.
 */
#include "TFileDescriptor.h"

#include <unistd.h>

#include <cerrno>

TFileDescriptor::~TFileDescriptor()
{
    // A negative value means no descriptor is owned.
    if (FFd >= 0)
        ::close(FFd);
}

bool TFileDescriptor::Close()
{
    const int fd = FFd;
    // Marked as closed before closing, so the destructor cannot close it again even when close
    // fails.
    FFd = -1;
    return ::close(fd) == 0;
}

bool TFileDescriptor::WriteAllAt(std::span<const std::uint8_t> bytes, off_t offset) const
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(FFd, bytes.data(), bytes.size(), offset);
        // An interrupted call is retried at the same offset.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets ENOSPC, so the caller has an errno that ErrorCause can
            // turn into a reason.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

bool TFileDescriptor::ReadAllAt(std::span<std::uint8_t> bytes, off_t offset) const
{
    while (!bytes.empty()) {
        const ssize_t count = ::pread(FFd, bytes.data(), bytes.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // The end of the file came before the span was filled; EIO marks it as a failed read.
            if (count == 0)
                errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
        offset += count;
    }
    return true;
}
