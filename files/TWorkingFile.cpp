/*
 * Remembers the file a window last loaded or saved and its bytes. On Save it locks the target,
 * sends any differing existing content to the trash, then writes. The lock is held across the
 * read, the trash put and the write.
 */
#include "TWorkingFile.h"

#include "MapFile.h"
#include "StreamErrors.h"
#include "TFileDescriptor.h"
#include "TTargetLock.h"

#include <fcntl.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace
{
// The same file, whatever letter case, link or ".." its name went through.
fs::path Identity(const fs::path &file)
{
    std::error_code error;
    const fs::path canonical = fs::weakly_canonical(file, error);
    // weakly_canonical resolves links and .. for the part that exists; when it fails, a normalised
    // absolute path is used instead.
    return error ? fs::absolute(file).lexically_normal() : canonical;
}
} // namespace

void TWorkingFile::Loaded(const fs::path &file)
{
    FFile = Identity(file);
    const TFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // A failed open or read leaves FKnown false, so the next save treats what is there as someone
    // else's work.
    FKnown = fd.IsOpen() && fd.ReadWhole(FBytes);
}

void TWorkingFile::Save(const TWriteTarget &target, std::span<const std::uint8_t> bytes, const TTrash &trash,
                        std::time_t now)
{
    const TTargetLock lock(target);
    // No open lock means no file existed, so there is nothing to keep.
    if (lock.File().IsOpen())
        KeepOthersWork(target, lock, trash, now);
    WriteFileWithoutLoss(target, lock, bytes);
    FFile = Identity(target.File);
    FBytes.assign(bytes.begin(), bytes.end());
    FKnown = true;
}

void TWorkingFile::KeepOthersWork(const TWriteTarget &target, const TTargetLock &lock, const TTrash &trash,
                                  std::time_t now) const
{
    std::vector<std::uint8_t> content;
    if (!lock.Read(content))
        throw ETrashRefusal(target.Shown(), EFOpenError(MessagePath(target.File), ErrorCause(errno)).what());
    if (HoldsWhatWasLeft(target.File, content))
        return;
    try {
        trash.Put(content, target.File, now);
    } catch (const EMapError &error) {
        throw ETrashRefusal(target.Shown(), error.what());
    }
}

bool TWorkingFile::HoldsWhatWasLeft(const fs::path &file, std::span<const std::uint8_t> content) const
{
    return FKnown && Identity(file) == FFile && std::ranges::equal(content, FBytes);
}
