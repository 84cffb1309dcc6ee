#include "TTargetLock.h"

#include "StreamErrors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int OpenForLock(const std::filesystem::path &file)
{
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES)
        return fd;
    return ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Polled rather than blocking, so that a saver that never lets go costs a clear message
// instead of a hung program.
bool LockUntil(const TFileDescriptor &file, Clock::time_point deadline)
{
    while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (Clock::now() >= deadline) {
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Whether the name still leads to the locked file: a save by rename that finished while
// this one waited has put a new file there, and the lock on the old one guards nothing.
bool StillNamed(const TFileDescriptor &file, const std::filesystem::path &name)
{
    struct stat locked
    {};
    struct stat named
    {};
    return ::fstat(file.Get(), &locked) == 0 && ::stat(name.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
           locked.st_ino == named.st_ino;
}

std::string LockFailure(int error)
{
    if (error != EWOULDBLOCK)
        return ErrorCause(error);
    return "another program is saving the file and did not finish within " + std::to_string(InPlaceLockWaitSeconds) +
           " seconds";
}
} // namespace

TTargetLock::TTargetLock(const TWriteTarget &target)
{
    if (!target.Exists || !target.Refusal.empty())
        return;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(InPlaceLockWaitSeconds);
    for (;;) {
        TFileDescriptor file(OpenForLock(target.File));
        if (!file.IsOpen() && errno == ENOENT)
            return; // gone meanwhile: the save creates it
        if (!file.IsOpen() || !LockUntil(file, deadline)) {
            const int error = errno;
            throw EFCreateError(target.Shown(), LockFailure(error));
        }
        if (StillNamed(file, target.File)) {
            FFile = std::move(file);
            return;
        }
    }
}

bool TTargetLock::Read(std::vector<std::uint8_t> &content) const
{
    return FFile.ReadWhole(content);
}
