/*
 * Builds the save target: the chosen base name, cut at its last dot, gets ".Map" and is matched
 * against existing names.
 */
#include "MapFile.h"

#include "SaveName.h"

std::filesystem::path SaveTargetPath(const std::filesystem::path &chosen)
{
    std::string name = chosen.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return MatchExistingName(chosen.parent_path() / (name + ".Map"), chosen.filename().string());
}
