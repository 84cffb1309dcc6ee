#pragma once

#include "BalanceStats.h"
#include "RoundResults.h"

#include <array>
#include <span>
#include <string>

enum class TBalanceVerdict { Fair, Unfair, Stalemate };

/// A count of rounds with its share of all rounds and the share's 95 % interval.
struct TRoundShare
{
    int Count = 0;
    double Share = 0;
    TInterval Interval;
};

/// The figures of many bot-against-bot rounds on one map.
struct TBalanceReport
{
    int Rounds = 0;
    std::array<TRoundShare, 2> Wins; ///< player 1's start, player 2's start
    TRoundShare Draws;
    TRoundShare Timeouts;
    TRoundShare FirstOfDecided; ///< player 1's wins among the decided rounds
    double PValue = 1;          ///< two-sided, that both starts win as often
    TBalanceVerdict Verdict = TBalanceVerdict::Fair;
    double MeanSeconds = 0;
    double MedianSeconds = 0;
    double ItemsPerRound = 0;
    int SelfTraps = 0; ///< players caught by their own balloons alone
    TRoundHeat Heat;
};

/// The figures of `rounds`, in round order, with the heat they added up to.
TBalanceReport SummariseBalance(std::span<const TBalanceRound> rounds, const TRoundHeat &heat);

/// The verdict in one plain line, e.g. "fair: neither start wins significantly more (...)".
std::string BalanceVerdictLine(const TBalanceReport &report);

/// "p < 0.001", or "p = " and the value to three places.
std::string BalancePValueText(double p);

/// "fair", "unfair" or "stalemate".
const char *BalanceVerdictName(TBalanceVerdict verdict);
