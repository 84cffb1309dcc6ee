#pragma once

#include "BalanceStats.h"
#include "BotLevel.h"
#include "RoundResults.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum class TBalanceVerdict { Fair, Unfair, Undecided };

/// How far from one half the first start's share of decided rounds may lie and still be fair:
/// 55/45.
inline constexpr double FairMargin = 0.05;
/// The chance a run's verdict may err, over all the looks it takes at its rounds together.
inline constexpr double BalanceErrorLevel = 0.05;

/// A count of rounds with its share of all rounds and the share's 95 % interval.
struct TRoundShare
{
    int Count = 0;
    double Share = 0;
    TInterval Interval;
};

/// The verdict on the first start's wins among the decided rounds, from a run that looks at its
/// rounds `looks` times: each look's interval is exact at level BalanceErrorLevel / looks, so
/// all the looks together err at most at BalanceErrorLevel whichever look the run stops at.
struct TBalanceJudgement
{
    TBalanceVerdict Verdict = TBalanceVerdict::Undecided;
    std::optional<int> Favoured; ///< 0 or 1, the start that wins more, when unfair
    TInterval Interval;          ///< of the first start's share, at confidence Confidence
    double Confidence = 0;
    double PValue = 1; ///< two-sided, that both starts win as often, times the looks
};
/// Unfair when one half lies outside the interval and the share outside the margin; fair when
/// the whole interval lies inside the margin; undecided otherwise.
TBalanceJudgement JudgeShare(int firstWins, int decided, int looks);

/// Why a start wins or loses: what it did over the rounds, each figure for one start.
struct TStartMeans
{
    double ItemsPerRound = 0;
    std::optional<double> FirstItemSeconds;  ///< mean, over the rounds it picked one
    std::optional<double> OpenGroundSeconds; ///< mean, over the rounds it reached open ground
    double DeadEndSecondsPerRound = 0;
    std::int64_t Caught = 0; ///< times a blast caught it
    int Losses = 0;
    int LossesNearStart = 0; ///< losses caught within NearStartCells of its start
};

/// The figures of many bot-against-bot rounds on one map.
struct TBalanceReport
{
    int Rounds = 0;
    std::uint64_t Seed = 1;
    std::optional<TBotLevel> Level;  ///< the one level that played; none for every level
    std::array<TRoundShare, 2> Wins; ///< player 1's start, player 2's start
    TRoundShare Draws;
    TRoundShare Timeouts;
    TRoundShare FirstOfDecided; ///< player 1's wins among the decided rounds, judged below
    TBalanceJudgement Judgement;
    double MeanSeconds = 0;
    double MedianSeconds = 0;
    double ItemsPerRound = 0;
    int SelfTraps = 0; ///< players caught by their own balloons alone
    std::array<TStartMeans, 2> Means;
    TRoundHeat Heat;
    std::vector<TBalanceReport> Levels; ///< one a level, when every level played
};

/// The figures of `rounds`, in round order, with the heat they added up to, judged as one of
/// `looks` looks.
TBalanceReport SummariseBalance(std::span<const TBalanceRound> rounds, const TRoundHeat &heat, int looks = 1);

/// The verdict in one plain line, e.g. "fair: player 1 wins 50.2 % of decided rounds (...)".
std::string BalanceVerdictLine(const TBalanceReport &report);

/// The margin as a designer says it: "55/45".
std::string BalanceMarginText();

/// "p < 0.001", or "p = " and the value to three places.
std::string BalancePValueText(double p);

/// "fair", "unfair" or "undecided".
const char *BalanceVerdictName(TBalanceVerdict verdict);
