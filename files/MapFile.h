#pragma once

#include "MapFileBytes.h"
#include "TMapDocument.h"
#include "TTargetLock.h"
#include "TWriteTarget.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// The file a save writes: the chosen folder plus the chosen base name with its extension
/// replaced by ".Map" (a.map -> a.Map, b -> b.Map, c.old.map -> c.old.Map, d. -> d.Map).
/// When that file does not exist but the folder holds one whose name differs only in letter
/// case, that one is the file: the chosen name when it is such a file, else the only such file
/// (MatchExistingName).
std::filesystem::path SaveTargetPath(const std::filesystem::path &chosen);

/// The target of a save of `target` by its given name, as mapctl edit saves: the name itself
/// when it exists, else the only file of its folder that differs only in letter case
/// (MatchExistingName), resolved once (ResolveWriteTarget) for the load and the write.
TWriteTarget ResolveMapTarget(const std::filesystem::path &target);

/// Writes `bytes` to `target.File`, under `lock` (held by the caller since it read the file),
/// so that a failure never loses the previous file; refuses
/// with `target.Refusal` when it is set. The bytes go to a temporary file beside it, unnamed
/// while it is written where the file system allows it (else a hidden name within NAME_MAX),
/// every write checked, fsync, named and renamed over the file, fsync of the folder; the
/// previous file's owner, group (where the process may set them) and mode are kept. In the
/// in-place branch the file is rewritten under a lock and put back if that fails
/// (WriteInPlace). Throws EFCreateError naming `target.Shown()`: "Cannot create file <path>"
/// when the folder is missing, "Cannot create file <path>: <cause>" otherwise (not a regular
/// file, read-only file, the disk is full, the file size limit, the name is too long, no
/// permission to create files in <folder>, ...). On failure the previous file is unchanged and
/// no temporary file is left behind; a hidden temporary of the same file that a killed save
/// left is removed after a save by rename.
void WriteFileWithoutLoss(const TWriteTarget &target, const TTargetLock &lock, std::span<const std::uint8_t> bytes);
/// The same under a lock of its own, for a write that reads nothing first.
void WriteFileWithoutLoss(const TWriteTarget &target, std::span<const std::uint8_t> bytes);
/// The same for ResolveMapTarget(target).
void WriteFileWithoutLoss(const std::filesystem::path &target, std::span<const std::uint8_t> bytes);

/// More inflated output than any map could need: a stream past it is refused as a bad file.
inline constexpr std::uint64_t MaxInflatedSize = 64 * 1024 * 1024;

/// Reads and inflates `path` in bounded memory and applies the first min(L, 2356) bytes of
/// the image to `document`. Only a regular file is read, and it is opened without blocking,
/// so a FIFO or device is refused at once. Throws EFOpenError (full path, plus the cause
/// unless the file is simply missing) when the file cannot be read and EDecompressionError
/// when it is not an acceptable stream or inflates to more than MaxInflatedSize bytes; on
/// failure nothing changes.
void LoadMapFile(const std::filesystem::path &path, TMapDocument &document);
