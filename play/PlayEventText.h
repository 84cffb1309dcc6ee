#pragma once

#include "TPlayRound.h"

#include <string>
#include <string_view>

/// The line `mapctl play` prints for an event of step `step`: "STEP EVENT ARGS", players
/// numbered 1 and 2, cells as "C R".
std::string PlayEventLine(int step, const TPlayEvent &event);

/// "water", "flask" or "skate".
std::string_view ItemName(TItemKind kind);
