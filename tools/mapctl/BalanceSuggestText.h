#pragma once

#include "BalanceSuggest.h"

#include <string>

/// The suggestions for one map for a reader: the map's verdict, then each suggestion with its
/// share and verdict after, and the `mapctl edit` line that applies it; or why there is none.
std::string SuggestText(const std::string &mapName, const TSuggestResult &result);

/// One JSON object a suggestion, one a line, best first; nothing when there is none.
std::string SuggestJson(const std::string &mapName, const TSuggestResult &result);
