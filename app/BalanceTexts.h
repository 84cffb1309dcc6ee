#pragma once

#include "BalanceReport.h"

#include <QString>

/// F8's message: the verdict in one line, then each start's win rate with its 95 % interval.
QString BalanceSummary(const TBalanceReport &report);

/// The message's details: every figure of the report, one a line.
QString BalanceDetails(const TBalanceReport &report);
