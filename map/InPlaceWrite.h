#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

/// Overwrites the existing regular file `file` with `bytes` in place, for a folder where no
/// new file can be created. The file's first bytes are kept aside, so that a write that fails
/// puts the previous content back; memory stays bounded by the size of `bytes`. Throws
/// EFCreateError naming `shownPath` with the cause, what was done and whether the previous
/// content is back.
void WriteInPlace(const std::filesystem::path &file, std::span<const std::uint8_t> bytes,
                  const std::string &shownPath);
