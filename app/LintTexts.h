#pragma once

#include "MapLint.h"

#include <QString>

/// One problem of the map check as F7 words it, e.g. "单元格 (3, 4)：两名玩家的出生点在同一个单元格".
QString LintProblemText(const TLintProblem &problem);

/// A symmetry's Chinese name, e.g. "左右对称".
QString ChineseSymmetryName(TSymmetry symmetry);
