/*
 * Opens a path read-only only when it names a regular file, and turns each refusal into an
 * EFOpenError carrying the path and a cause.
 */
#include "RegularFile.h"

#include "StreamErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace
{
[[noreturn]] void FailToOpen(const std::filesystem::path &path, const std::string &cause)
{
    throw EFOpenError(MessagePath(path), cause);
}
} // namespace

int OpenRegularFile(const std::filesystem::path &path)
{
    static const std::string NotRegular = "not a regular file";
    struct stat info
    {};
    // A failed stat falls through, so the open reports its own errno.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        FailToOpen(path, NotRegular);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        FailToOpen(path, ErrorCause(errno));
    // The open descriptor is checked again because the path may change between the stat and the
    // open, and it is closed before throwing.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        FailToOpen(path, NotRegular);
    }
    return fd;
}
