#pragma once

#include <filesystem>
#include <string>

/// The folder that holds `file`: its parent, or the working folder for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path &file);

/// Why no file can be created in `folder` that allows none, as a message's reason.
std::string NoNewFileReason(const std::filesystem::path &folder);

/// Makes the folder's entries (a rename, a new name) durable. A folder that refuses to be
/// synced (some file systems do) is left as it is: what was named stays named, so the caller
/// has nothing to undo and nothing is reported.
void SyncFolder(const std::filesystem::path &folder);
