#pragma once

#include <filesystem>

/// The file that a write of `target` must replace, and a check that it may be replaced.
/// Symbolic links are followed to the file they name, so the write replaces that file and
/// the links stay links; a link to nothing yields the file it names. Throws EFCreateError
/// naming `target` when what is there is not a regular file (folder, device, FIFO, socket),
/// is read-only (no write permission bit at all, which holds even for root) or may not be
/// written by this process. Anything else that is missing is left to the write to report.
std::filesystem::path ResolveWriteTarget(const std::filesystem::path &target);
