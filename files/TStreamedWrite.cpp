#include "TStreamedWrite.h"

#include "Folders.h"
#include "InPlaceWrite.h"
#include "StreamErrors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
} // namespace

TStreamedWrite::TStreamedWrite(TWriteTarget target) : FTarget(std::move(target))
{
    if (!FTarget.Refusal.empty())
        throw EFCreateError(FTarget.Shown(), FTarget.Refusal);
    if (FTarget.Branch == TWriteBranch::InPlace)
        return;
    FTemp = std::make_unique<TTempFile>(FTarget.File, 0666);
    if (FTemp->IsOpen())
        return;
    const int error = errno;
    if (error == EACCES || error == EPERM)
        throw EFCreateError(FTarget.Shown(), NoNewFileReason(FolderOf(FTarget.File)));
    throw EFCreateError(FTarget.Shown(), ErrorCause(error));
}

TStreamedWrite::~TStreamedWrite() = default;

void TStreamedWrite::Append(std::span<const std::uint8_t> bytes)
{
    Overwrite(bytes, FSize);
}

void TStreamedWrite::Overwrite(std::span<const std::uint8_t> bytes, off_t offset)
{
    if (FTemp) {
        if (!FTemp->Fd().WriteAllAt(bytes, offset))
            Fail();
    } else {
        FKept.resize(std::max(FKept.size(), std::size_t(offset) + bytes.size()));
        std::ranges::copy(bytes, FKept.begin() + offset);
    }
    FSize = std::max(FSize, off_t(offset + off_t(bytes.size())));
}

void TStreamedWrite::Commit()
{
    if (!FTemp) {
        const TTargetLock lock(FTarget);
        WriteInPlace(FTarget, lock, FKept);
        return;
    }
    const int fd = FTemp->Fd().Get();
    if (!KeepOwnerAndMode(fd, FTarget.File) || ::fsync(fd) != 0 || !FTemp->Commit())
        Fail();
    SyncFolder(FolderOf(FTarget.File));
    TTempFile::RemoveStale(FTarget.File);
}

void TStreamedWrite::Fail() const
{
    const int error = errno;
    throw EFCreateError(FTarget.Shown(), ErrorCause(error));
}
