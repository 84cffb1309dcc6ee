/*
 * Folder helpers for saves: where a file lives, why a folder takes no new file, and a folder
 * fsync.
 */
#include "Folders.h"

#include "StreamErrors.h"
#include "TFileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path &file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string NoNewFileReason(const fs::path &folder)
{
    return "no permission to create files in " + MessagePath(folder);
}

void SyncFolder(const fs::path &folder)
{
    TFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A failure to open or fsync the folder is ignored and nothing is reported.
    if (fd.IsOpen())
        ::fsync(fd.Get());
}
