#pragma once

#include <filesystem>
#include <string>

/// How a write replaces its file.
enum class TWriteBranch {
    Rename,  ///< a new file beside it, renamed over it: atomic, needs no lock
    InPlace, ///< the file itself is rewritten, as its folder allows no new file
};

/// Where a write goes, resolved once, so that a load before it, the write, its lock and its
/// messages all speak of the same file.
struct TWriteTarget
{
    /// The name the write goes under, as the messages show it (links not followed).
    std::filesystem::path Named;
    /// The file that is replaced: Named with symbolic links followed to the file they name; a
    /// link to nothing yields the file it names.
    std::filesystem::path File;
    /// Why File may not be replaced: "not a regular file" (folder, device, FIFO, socket),
    /// "read-only file" (no write permission bit at all, which holds even for root), no
    /// permission, a loop of links. Empty when it may; anything else missing is left to the
    /// write to report.
    std::string Refusal;
    /// Whether something is at File now: what a load of the target reads.
    bool Exists = false;
    TWriteBranch Branch = TWriteBranch::Rename;

    /// Named as a file message shows it (MessagePath).
    std::string Shown() const;
};

/// Resolves a write of exactly `named`: no letter-case matching (a picture's name, or a map's
/// once MatchExistingName has chosen it). The in-place branch is taken when File is an
/// existing regular file in a folder where this process may not create files.
TWriteTarget ResolveWriteTarget(const std::filesystem::path &named);
