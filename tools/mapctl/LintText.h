#pragma once

#include "MapLint.h"

#include <string>

/// One problem as `mapctl lint` words it, e.g. "cell 3 4: both players start on this cell".
std::string LintProblemText(const TLintProblem &problem, const TLintReport &report = {},
                            const TLintOptions &options = {});
