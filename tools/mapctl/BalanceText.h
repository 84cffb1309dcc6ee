#pragma once

#include "BalanceReport.h"

#include <string>

/// The report of one map for a reader: a few aligned lines ending with the verdict line.
std::string BalanceText(const std::string &mapName, const TBalanceReport &report);

/// The report of one map as one JSON object on one line.
std::string BalanceJson(const std::string &mapName, const TBalanceReport &report);
