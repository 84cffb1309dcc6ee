#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

/// An open file descriptor, closed when it goes out of scope. The whole-buffer reads and
/// writes retry interrupted and partial calls; on failure they return false with errno set.
class TFileDescriptor
{
public:
    explicit TFileDescriptor(int fd) : FFd(fd) {}
    ~TFileDescriptor();
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    TFileDescriptor(TFileDescriptor &&other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
    TFileDescriptor &operator=(TFileDescriptor &&other) noexcept
    {
        std::swap(FFd, other.FFd);
        return *this;
    }

    bool IsOpen() const { return FFd >= 0; }
    int Get() const { return FFd; }
    /// Closes now, so that a failure of the close can be seen; false with errno set.
    bool Close();

    /// Writes all of `bytes` at `offset`. A write that makes no progress counts as a full disk.
    bool WriteAllAt(std::span<const std::uint8_t> bytes, off_t offset) const;
    /// Fills all of `bytes` from `offset`. The file ending first counts as an I/O error.
    bool ReadAllAt(std::span<std::uint8_t> bytes, off_t offset) const;
    /// Replaces `content` with the whole file, as long as it is now.
    bool ReadWhole(std::vector<std::uint8_t> &content) const;

private:
    int FFd;
};
