#include "TWriteTarget.h"

#include "StreamErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// A folder that lets this process write the file but not create one beside it (a shared
// folder, a mail spool) still lets the file be rewritten in place.
TWriteBranch BranchFor(const fs::path &file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const bool mayCreate = ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    return !mayCreate && (errno == EACCES || errno == EPERM) ? TWriteBranch::InPlace : TWriteBranch::Rename;
}

// Follows links from `target.Named`, filling in File, Exists and Refusal.
void FollowLinks(TWriteTarget &target)
{
    target.File = target.Named;
    for (int hops = 0;; ++hops) {
        struct stat info
        {};
        if (::lstat(target.File.c_str(), &info) != 0) {
            target.Exists = errno != ENOENT && errno != ENOTDIR;
            if (target.Exists)
                target.Refusal = ErrorCause(errno);
            return;
        }
        if (!S_ISLNK(info.st_mode)) {
            target.Exists = true;
            target.Refusal = RefusalOf(target.File, info);
            return;
        }
        if (hops == MaxLinkHops) {
            target.Exists = true;
            target.Refusal = ErrorCause(ELOOP);
            return;
        }
        target.File = LinkTarget(target.File, info);
    }
}
} // namespace

std::string TWriteTarget::Shown() const
{
    return MessagePath(Named);
}

TWriteTarget ResolveWriteTarget(const fs::path &named)
{
    TWriteTarget target;
    target.Named = named;
    FollowLinks(target);
    if (target.Exists && target.Refusal.empty())
        target.Branch = BranchFor(target.File);
    return target;
}
