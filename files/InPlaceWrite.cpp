#include "InPlaceWrite.h"

#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Polled rather than blocking, so that a writer that never lets go costs a clear message
// instead of a hung program.
bool LockExclusively(const TFileDescriptor &file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(InPlaceLockWaitSeconds);
    while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string LockFailure(int error)
{
    if (error != EWOULDBLOCK)
        return ErrorCause(error);
    return "another program is saving the file and did not finish within " + std::to_string(InPlaceLockWaitSeconds) +
           " seconds";
}

// The data goes to disk before the file is cut to its new length, so a failure up to the
// cut leaves every byte past the new content where it was.
bool Replace(const TFileDescriptor &file, std::span<const std::uint8_t> bytes)
{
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

void WriteInPlace(const TWriteTarget &target, std::span<const std::uint8_t> bytes)
{
    TFileDescriptor fd(::open(target.File.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.IsOpen())
        throw EFCreateError(target.Shown(), ErrorCause(errno));
    if (!LockExclusively(fd)) {
        const int error = errno;
        throw EFCreateError(target.Shown(), LockFailure(error));
    }
    std::vector<std::uint8_t> previous;
    if (!fd.ReadWhole(previous)) {
        const int error = errno;
        throw EFCreateError(target.Shown(), ErrorCause(error));
    }

    if (Replace(fd, bytes))
        return;
    const std::string cause = ErrorCause(errno);
    const bool restored = PutBack(fd, previous);
    throw EFCreateError(target.Shown(),
                        cause + "; it was written in place, as no new file can be created in its folder, " +
                            (restored ? "and its previous content was put back"
                                      : "and its previous content could not be put back: the file may be damaged"));
}
