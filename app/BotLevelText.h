#pragma once

#include "BotLevel.h"

#include <QString>

/// The level as a designer says it: 新手, 熟手 or 高手.
QString BotLevelText(TBotLevel level);

/// The level after `level` in the order Ctrl+F6 goes round: 新手, 熟手, 高手, 新手.
TBotLevel NextBotLevel(TBotLevel level);
