/*
 * Closes descriptors when their owner goes and implements the positional whole-buffer helpers.
 * Both helpers run one retry loop, TransferAll, which maps a call that moves nothing to a chosen
 * errno.
 */
#include "TFileDescriptor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace
{
// Moves all of `bytes` with `transfer` (a pread or pwrite at an offset), retrying interrupted
// and partial calls; a call that moves nothing fails with `noProgress`.
template <typename Byte, typename Transfer>
bool TransferAll(std::span<Byte> bytes, off_t offset, Transfer transfer, int noProgress)
{
    while (!bytes.empty()) {
        const ssize_t moved = transfer(bytes.data(), bytes.size(), offset);
        // An interrupted call is retried at the same offset.
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0) {
            if (moved == 0)
                errno = noProgress;
            return false;
        }
        // A partial call shrinks the span and advances the offset, so 10 bytes moved of 16 leave 6
        // to do at offset plus 10.
        bytes = bytes.subspan(static_cast<std::size_t>(moved));
        offset += moved;
    }
    return true;
}
} // namespace

TFileDescriptor::~TFileDescriptor()
{
    if (FFd >= 0)
        ::close(FFd);
}

bool TFileDescriptor::Close()
{
    const int fd = FFd;
    // The descriptor is marked closed before close runs, so the destructor never closes it a
    // second time, even when close fails.
    FFd = -1;
    return ::close(fd) == 0;
}

bool TFileDescriptor::WriteAllAt(std::span<const std::uint8_t> bytes, off_t offset) const
{
    const auto write = [this](const std::uint8_t *data, std::size_t size, off_t at) {
        return ::pwrite(FFd, data, size, at);
    };
    return TransferAll(bytes, offset, write, ENOSPC);
}

bool TFileDescriptor::ReadAllAt(std::span<std::uint8_t> bytes, off_t offset) const
{
    const auto read = [this](std::uint8_t *data, std::size_t size, off_t at) { return ::pread(FFd, data, size, at); };
    return TransferAll(bytes, offset, read, EIO);
}

bool TFileDescriptor::ReadWhole(std::vector<std::uint8_t> &content) const
{
    struct stat info
    {};
    if (::fstat(FFd, &info) != 0)
        return false;
    // The buffer takes the length fstat reports now; a file that shrinks meanwhile makes the read
    // fail with EIO.
    content.resize(static_cast<std::size_t>(info.st_size));
    return ReadAllAt(content, 0);
}
