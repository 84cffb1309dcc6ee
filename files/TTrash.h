#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>

/// A trash folder laid out as freedesktop.org desktops share it, the one a file manager
/// lists and restores from: `files/` holds each entry, `info/NAME.trashinfo` says
/// where it came from (Path=, percent-encoded) and when (DeletionDate=, local time).
/// Entries are copies: what they were copied from stays where it is.
class TTrash
{
public:
    explicit TTrash(std::filesystem::path folder) : FFolder(std::move(folder)) {}

    /// The user's home trash: $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when
    /// XDG_DATA_HOME is unset, empty or not an absolute path.
    static TTrash Home();

    const std::filesystem::path &Folder() const { return FFolder; }

    /// Puts `bytes` into the trash, restorable to `original` (made absolute). The entry is
    /// named after `original`'s file name, or "stem (2).ext", "stem (3).ext", ... when that is
    /// taken. Folders the trash lacks are made (mode 0700). The entry appears whole or not at
    /// all, even to a process killed meanwhile. Returns the entry's name. Throws EFCreateError
    /// naming the entry or folder that could not be made; nothing is left of a failed entry.
    std::string Put(std::span<const std::uint8_t> bytes, const std::filesystem::path &original,
                    std::time_t deleted) const;

private:
    std::filesystem::path FFolder;
};
