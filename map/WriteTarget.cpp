#include "WriteTarget.h"

#include "StreamErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The kernel's own limit on links followed in one lookup.
constexpr int MaxLinkHops = 40;

fs::path LinkTarget(const fs::path &link, const struct stat &info)
{
    std::string named(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = ::readlink(link.c_str(), named.data(), named.size());
    if (length < 0)
        return link; // gone meanwhile: the next look finds out what is there now
    named.resize(static_cast<std::size_t>(length));
    return link.parent_path() / named; // an absolute link target replaces the folder
}

// Why the regular file or other thing at `path` may not be replaced; empty when it may.
std::string RefusalOf(const fs::path &path, const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return "read-only file";
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? "no permission to write the file" : ErrorCause(errno);
    return {};
}
} // namespace

fs::path ResolveWriteTarget(const fs::path &target)
{
    fs::path path = target;
    for (int hops = 0;; ++hops) {
        struct stat info{};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return path;
            throw EFCreateError(MessagePath(target), ErrorCause(errno));
        }
        if (!S_ISLNK(info.st_mode)) {
            const std::string refusal = RefusalOf(path, info);
            if (!refusal.empty())
                throw EFCreateError(MessagePath(target), refusal);
            return path;
        }
        if (hops == MaxLinkHops)
            throw EFCreateError(MessagePath(target), ErrorCause(ELOOP));
        path = LinkTarget(path, info);
    }
}
