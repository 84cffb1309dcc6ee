#pragma once

#include "TMapDocument.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

/// A map file ready to be written: the zlib stream of the image and its compression rate.
struct TMapFileBytes
{
    std::vector<std::uint8_t> Bytes;
    int Rate = 0; ///< Round(100 / raw size * compressed size), halves to even
};

/// The file a save writes: the chosen folder plus the chosen base name with its extension
/// replaced by ".Map" (a.map -> a.Map, b -> b.Map, c.old.map -> c.old.Map, d. -> d.Map).
/// Works on the path alone: the current directory plays no part.
std::filesystem::path SaveTargetPath(const std::filesystem::path &chosen);

/// Compresses the document's image into the bytes of a map file.
TMapFileBytes BuildMapFile(const TMapDocument &document);

/// "Stream Compression Rate: <rate> %"
std::string RateMessage(int rate);

/// Writes `bytes` to `target` so that a failure never loses the previous file: a temporary
/// file in the same folder, every write checked, fsync, rename over the target, fsync of the
/// folder. Throws EFCreateError naming the full path: "Cannot create file <path>" when the
/// folder is missing, "...: the disk is full, the file could not be written completely" when
/// room runs out, "...: <system reason>" otherwise. On failure the previous file is unchanged
/// and no temporary file is left behind. An existing target's permission bits are kept.
void WriteFileWithoutLoss(const std::filesystem::path &target, std::span<const std::uint8_t> bytes);

/// Reads and inflates `path` in bounded memory and applies the first min(L, 2356) bytes of
/// the image to `document`. Throws EFOpenError (full path) when the file cannot be read and
/// EDecompressionError when it is not an acceptable stream; on failure nothing changes.
void LoadMapFile(const std::filesystem::path &path, TMapDocument &document);
