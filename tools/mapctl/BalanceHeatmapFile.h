#pragma once

#include "RoundResults.h"
#include "TMapDocument.h"

#include <string>

/// Writes the trap heatmap of `map` (named `mapName` in its title) to the PNG file `path`,
/// the way `mapctl render` writes its pictures.
void WriteBalanceHeatmap(const std::string &path, const TMapDocument &map, const std::string &mapName,
                         const TRoundHeat &heat);
