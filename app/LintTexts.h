#pragma once

#include "MapLint.h"

#include <QString>

/// One problem of the map check in the words of its report, naming the cell at fault.
QString LintProblemText(const TLintProblem &problem);
