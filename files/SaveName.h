#pragma once

#include <filesystem>
#include <string>

/// The name a save of `target` writes under, so that a save replaces a file whose name
/// differs only in letter case instead of putting a second file beside it: `target` itself
/// when it exists; else, among the files of its folder whose names equal its name ignoring
/// (ASCII) letter case, `chosenName` when it is one of them, or the only one; else `target`.
std::filesystem::path MatchExistingName(const std::filesystem::path &target, const std::string &chosenName);
