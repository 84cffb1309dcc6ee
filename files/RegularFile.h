#pragma once

#include <filesystem>

/// Opens `path` for reading, only when it is a regular file: a look first leaves devices and
/// sockets unopened, and the open does not block, so a FIFO put in place meanwhile cannot hang
/// it either; the open file is looked at once more. Throws EFOpenError (full path, plus "not a
/// regular file" or the cause unless the file is simply missing). The caller closes the
/// descriptor.
int OpenRegularFile(const std::filesystem::path &path);
