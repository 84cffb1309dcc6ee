#pragma once

#include "TFileDescriptor.h"

#include <filesystem>

/// New content on its way to a name in `file`'s folder. It has no name while it is written
/// (O_TMPFILE), so a process killed meanwhile leaves nothing behind; a file system that cannot
/// make unnamed files gets a hidden one, `.NAME.tmp-XXXXXXXX` within NAME_MAX, from the start.
/// Created with `mode` so the umask decides the final mode, as for any new file. A temporary
/// that was named and not committed is removed when the object goes.
class TTempFile
{
public:
    TTempFile(const std::filesystem::path &file, mode_t mode);
    ~TTempFile();
    TTempFile(const TTempFile &) = delete;
    TTempFile &operator=(const TTempFile &) = delete;

    bool IsOpen() const { return FFd.IsOpen(); }
    const TFileDescriptor &Fd() const { return FFd; }

    /// Names the file (when it has no name yet), closes it and renames it over the file;
    /// false with errno set.
    bool Commit();
    /// Gives the content the name `name` as well, failing with EEXIST when that name is taken,
    /// so that a name is reserved and filled in one step; false with errno set.
    bool LinkAs(const std::filesystem::path &name) const;

    /// Removes what a save of `file` killed between naming its temporary and the rename left
    /// beside it. Only names of the shape this class gives are touched.
    static void RemoveStale(const std::filesystem::path &file);

private:
    std::filesystem::path FFile;
    std::filesystem::path FPath; ///< the temporary's name; empty while it has none, and once renamed
    TFileDescriptor FFd;
};
