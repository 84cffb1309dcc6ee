#include "MapFile.h"

#include "Folders.h"
#include "InPlaceWrite.h"
#include "SaveName.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"
#include "TTempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace fs = std::filesystem;

namespace
{
// Owner and group are kept where the process may set them (root may set both, an owner
// the group among its own); the mode comes last, as a change of owner clears set-id bits.
bool KeepOwnerAndMode(int fd, const fs::path &file)
{
    struct stat existing
    {};
    if (::stat(file.c_str(), &existing) != 0)
        return true;
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // neither may be set: the file is the process's own, like any file it creates
    }
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

void ReplaceThroughTemp(const TWriteTarget &target, std::span<const std::uint8_t> bytes)
{
    TTempFile temp(target.File, 0666);
    if (!temp.IsOpen()) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            throw EFCreateError(target.Shown(),
                                "no permission to create files in " + MessagePath(FolderOf(target.File)));
        throw EFCreateError(target.Shown(), ErrorCause(error));
    }
    const int fd = temp.Fd().Get();
    if (!temp.Fd().WriteAllAt(bytes, 0) || !KeepOwnerAndMode(fd, target.File) || ::fsync(fd) != 0 || !temp.Commit()) {
        const int error = errno;
        throw EFCreateError(target.Shown(), ErrorCause(error));
    }
    SyncFolder(FolderOf(target.File));
    TTempFile::RemoveStale(target.File);
}
} // namespace

TWriteTarget ResolveMapTarget(const fs::path &target)
{
    return ResolveWriteTarget(MatchExistingName(target, target.filename().string()));
}

void WriteFileWithoutLoss(const TWriteTarget &target, const TTargetLock &lock, std::span<const std::uint8_t> bytes)
{
    if (!target.Refusal.empty())
        throw EFCreateError(target.Shown(), target.Refusal);
    if (target.Branch == TWriteBranch::InPlace)
        return WriteInPlace(target, lock, bytes);
    ReplaceThroughTemp(target, bytes);
}

void WriteFileWithoutLoss(const TWriteTarget &target, std::span<const std::uint8_t> bytes)
{
    const TTargetLock lock(target);
    WriteFileWithoutLoss(target, lock, bytes);
}

void WriteFileWithoutLoss(const fs::path &target, std::span<const std::uint8_t> bytes)
{
    WriteFileWithoutLoss(ResolveMapTarget(target), bytes);
}
