#pragma once

#include "TTempFile.h"
#include "TWriteTarget.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// A file written piece by piece while its content is made, so that no copy of the whole is
/// ever held: the pieces go to a temporary file beside the target, which replaces it only
/// on Commit, as WriteFileWithoutLoss replaces a file. Until then, and after any failure,
/// the file there is as it was, and an abandoned write leaves nothing behind. In a folder
/// where no file can be created (TWriteBranch::InPlace) the pieces are kept in memory and
/// written in place on Commit, as that branch needs the previous content aside anyway.
class TStreamedWrite
{
public:
    /// Throws EFCreateError naming `target.Shown()` when the target is refused or no
    /// temporary file can be made beside it.
    explicit TStreamedWrite(TWriteTarget target);
    ~TStreamedWrite();
    TStreamedWrite(const TStreamedWrite &) = delete;
    TStreamedWrite &operator=(const TStreamedWrite &) = delete;

    /// Adds `bytes` at the end. Throws EFCreateError with the cause (the disk is full, the
    /// file size limit was reached, ...).
    void Append(std::span<const std::uint8_t> bytes);
    /// Writes `bytes` from `offset` on, over what was appended there.
    void Overwrite(std::span<const std::uint8_t> bytes, off_t offset);
    /// Syncs the content, keeps the replaced file's owner and mode, and renames it over the
    /// file. Once only.
    void Commit();

private:
    [[noreturn]] void Fail() const;

    TWriteTarget FTarget;
    std::unique_ptr<TTempFile> FTemp; ///< none in the in-place branch
    std::vector<std::uint8_t> FKept;  ///< the in-place branch's content
    off_t FSize = 0;
};
