#include "BalanceReport.h"

#include "TPlayRound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr double SignificanceLevel = 0.05;

TRoundShare Share(int count, int of)
{
    return {count, of > 0 ? static_cast<double>(count) / of : 0, WilsonInterval(count, of)};
}

double MedianSteps(std::span<const TBalanceRound> rounds)
{
    std::vector<int> steps;
    for (const TBalanceRound &round : rounds)
        steps.push_back(round.Steps);
    std::sort(steps.begin(), steps.end());
    const std::size_t middle = steps.size() / 2;
    return steps.size() % 2 == 1 ? steps[middle] : (steps[middle - 1] + steps[middle]) / 2.0;
}

TBalanceVerdict Verdict(const TBalanceReport &report)
{
    if (report.Timeouts.Count * 4 >= report.Rounds && report.Rounds > 0)
        return TBalanceVerdict::Stalemate;
    return report.PValue < SignificanceLevel ? TBalanceVerdict::Unfair : TBalanceVerdict::Fair;
}

std::string Format(const char *pattern, auto... values)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}
} // namespace

TBalanceReport SummariseBalance(std::span<const TBalanceRound> rounds, const TRoundHeat &heat)
{
    TBalanceReport report;
    report.Rounds = static_cast<int>(rounds.size());
    std::array<int, 2> wins{};
    int draws = 0;
    int timeouts = 0;
    double steps = 0;
    double items = 0;
    for (const TBalanceRound &round : rounds) {
        if (!round.End)
            ++timeouts;
        else if (round.End->Winner)
            ++wins[*round.End->Winner];
        else
            ++draws;
        steps += round.Steps;
        items += round.ItemsPicked;
        report.SelfTraps += round.SelfTraps;
    }
    for (int player = 0; player < 2; ++player)
        report.Wins[player] = Share(wins[player], report.Rounds);
    report.Draws = Share(draws, report.Rounds);
    report.Timeouts = Share(timeouts, report.Rounds);
    report.FirstOfDecided = Share(wins[0], wins[0] + wins[1]);
    report.PValue = TwoSidedBinomialP(wins[0], wins[0] + wins[1]);
    if (report.Rounds > 0) {
        report.MeanSeconds = steps / report.Rounds / StepsPerSecond;
        report.MedianSeconds = MedianSteps(rounds) / StepsPerSecond;
        report.ItemsPerRound = items / report.Rounds;
    }
    report.Verdict = Verdict(report);
    report.Heat = heat;
    return report;
}

std::string BalanceVerdictLine(const TBalanceReport &report)
{
    const TRoundShare &first = report.FirstOfDecided;
    switch (report.Verdict) {
    case TBalanceVerdict::Stalemate:
        return Format("stalemate: %.0f %% of rounds reach the cap", 100 * report.Timeouts.Share);
    case TBalanceVerdict::Unfair: {
        const bool second = first.Share < 0.5;
        const double share = second ? 1 - first.Share : first.Share;
        const double low = second ? 1 - first.Interval.High : first.Interval.Low;
        const double high = second ? 1 - first.Interval.Low : first.Interval.High;
        return Format("unfair: player %d's start wins %.1f %% of decided rounds (95 %% %.1f-%.1f, %s)", second ? 2 : 1,
                      100 * share, 100 * low, 100 * high, BalancePValueText(report.PValue).c_str());
    }
    case TBalanceVerdict::Fair:
        break;
    }
    if (first.Count == 0 && report.Wins[1].Count == 0)
        return "fair: no round was decided";
    return Format("fair: neither start wins significantly more (player 1 wins %.1f %% of decided rounds, 95 %% "
                  "%.1f-%.1f)",
                  100 * first.Share, 100 * first.Interval.Low, 100 * first.Interval.High);
}

std::string BalancePValueText(double p)
{
    return p < 0.001 ? "p < 0.001" : Format("p = %.3f", p);
}

const char *BalanceVerdictName(TBalanceVerdict verdict)
{
    constexpr const char *names[] = {"fair", "unfair", "stalemate"};
    return names[static_cast<int>(verdict)];
}
