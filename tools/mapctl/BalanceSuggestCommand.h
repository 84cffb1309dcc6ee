#pragma once

#include "BalanceRun.h"
#include "TCommandArgs.h"
#include "TMapDocument.h"

#include <string>

/// `balance FILE --suggest [N]`: searches edits that bring FILE's first start nearest one half
/// and prints the best N, as text or one JSON object a line.
int PrintSuggestions(const TCommandArgs &args, const TBalanceOptions &options);
