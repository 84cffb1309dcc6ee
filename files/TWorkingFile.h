#pragma once

#include "TTargetLock.h"
#include "TTrash.h"
#include "TWriteTarget.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <vector>

/// The file a window works on and the bytes it last loaded from or saved there: what tells
/// the designer's own earlier version, which a save may replace, from anyone else's work,
/// which goes to the Trash first. The bytes decide, not the name, so a file changed on disk
/// since (a restore, another program) counts as someone else's.
class TWorkingFile
{
public:
    /// The file last loaded or saved, links and letter case resolved; empty before either.
    const std::filesystem::path &File() const { return FFile; }

    /// Remembers `file` as just loaded: its bytes are read now. A file that cannot be read
    /// again is remembered as unknown, so that a save over it keeps a copy.
    void Loaded(const std::filesystem::path &file);

    /// Writes `bytes` to `target` under its lock (WriteFileWithoutLoss). An existing file
    /// there that is not byte for byte what was last loaded or saved at that file is put in
    /// `trash` first, restorable to where it is. When the trash cannot take it, nothing is
    /// written: throws ETrashRefusal naming the map and why. Other failures are as the write's.
    /// Remembers `target.File` as holding `bytes` once written.
    void Save(const TWriteTarget &target, std::span<const std::uint8_t> bytes, const TTrash &trash, std::time_t now);

private:
    std::filesystem::path FFile;
    std::vector<std::uint8_t> FBytes;
    bool FKnown = false;

    void KeepOthersWork(const TWriteTarget &target, const TTargetLock &lock, const TTrash &trash,
                        std::time_t now) const;
    bool HoldsWhatWasLeft(const std::filesystem::path &file, std::span<const std::uint8_t> content) const;
};
