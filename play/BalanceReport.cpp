/*
 * Turns a run's played rounds into one report. SummariseBalance counts wins, draws and timeouts,
 * adds up steps and items, and asks SummariseMeans for each start's figures from the rounds and
 * the heat's trap counts. JudgeShare judges the first start's wins among the decided rounds with
 * an exact interval whose error level is split over the run's looks. That interval replaces the
 * Wilson interval of FirstOfDecided. BalanceVerdictLine and the text helpers put the judgement
 * into one line, and steps become seconds through StepsPerSecond.
 */
#include "BalanceReport.h"

#include "TPlayRound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
TRoundShare Share(int count, int of)
{
    // With `of` zero the share is 0, and WilsonInterval gives {0, 1}. Share(3, 12), for example,
    // is 3 with share 0.25.
    return {count, of > 0 ? static_cast<double>(count) / of : 0, WilsonInterval(count, of)};
}

// Needs at least one round; SummariseBalance calls it only when there is one.
double MedianSteps(std::span<const TBalanceRound> rounds)
{
    std::vector<int> steps;
    for (const TBalanceRound &round : rounds)
        steps.push_back(round.Steps);
    std::sort(steps.begin(), steps.end());
    const std::size_t middle = steps.size() / 2;
    // An odd count takes the middle value. An even count averages the two middle ones: {4, 9, 10,
    // 20} gives (9 + 10) / 2 = 9.5.
    return steps.size() % 2 == 1 ? steps[middle] : (steps[middle - 1] + steps[middle]) / 2.0;
}

/// A mean in seconds of the steps that are there; none when none is.
class TMeanSeconds
{
public:
    void Add(const std::optional<int> &steps)
    {
        if (steps) {
            FSum += *steps;
            ++FCount;
        }
    }
    std::optional<double> Mean() const
    {
        // Steps 120 and 240 give a mean of 180 steps, then divided by StepsPerSecond.
        return FCount > 0 ? std::optional(FSum / FCount / StepsPerSecond) : std::nullopt;
    }

private:
    double FSum = 0;
    int FCount = 0;
};

// Items and dead-end time are averaged over every round, and the first-item and open-ground times
// only over the rounds that have them. Caught sums the player's trap counts over the whole heat
// grid.
TStartMeans SummariseMeans(std::span<const TBalanceRound> rounds, const TRoundHeat &heat, int player)
{
    TStartMeans means;
    TMeanSeconds firstItem;
    TMeanSeconds openGround;
    double items = 0;
    double deadEndSteps = 0;
    for (const TBalanceRound &round : rounds) {
        const TRoundMeans &own = round.Players[static_cast<std::size_t>(player)];
        items += own.Items;
        deadEndSteps += own.DeadEndSteps;
        firstItem.Add(own.FirstItemStep);
        openGround.Add(own.OpenGroundStep);
        // Winner is optional, so a draw never equals 1 - player, and a timeout has no End; neither
        // counts as a loss.
        if (round.End && round.End->Winner == 1 - player) {
            ++means.Losses;
            means.LossesNearStart += own.CaughtNearStart ? 1 : 0;
        }
    }
    if (!rounds.empty()) {
        means.ItemsPerRound = items / static_cast<double>(rounds.size());
        means.DeadEndSecondsPerRound = deadEndSteps / static_cast<double>(rounds.size()) / StepsPerSecond;
    }
    means.FirstItemSeconds = firstItem.Mean();
    means.OpenGroundSeconds = openGround.Mean();
    for (const auto &column : heat.Traps[static_cast<std::size_t>(player)])
        for (const std::int64_t count : column)
            means.Caught += count;
    return means;
}

// True when the interval leaves out one half, e.g. {0.52, 0.61}.
bool Significant(const TInterval &interval)
{
    return interval.Low > 0.5 || interval.High < 0.5;
}

// snprintf cuts anything past 239 characters.
std::string Format(const char *pattern, auto... values)
{
    char text[240];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}
} // namespace

// With 5 looks, alpha is 0.01 and the confidence 0.99, and the p-value is multiplied by 5 and
// capped at 1. With no decided rounds the share is taken as 0.5 and the interval is {0, 1}, so the
// verdict stays undecided.
TBalanceJudgement JudgeShare(int firstWins, int decided, int looks)
{
    TBalanceJudgement judgement;
    const double alpha = BalanceErrorLevel / looks;
    judgement.Confidence = 1 - alpha;
    judgement.Interval = ExactInterval(firstWins, decided, alpha);
    judgement.PValue = std::min(1.0, TwoSidedBinomialP(firstWins, decided) * looks);
    const double share = decided > 0 ? static_cast<double>(firstWins) / decided : 0.5;
    // Unfair needs both conditions: an interval clear of one half and a share more than FairMargin
    // from it. Take 180 wins of 300 decided: the share is 0.6, and if the interval lies above 0.5
    // the first start is favoured.
    if (Significant(judgement.Interval) && std::abs(share - 0.5) > FairMargin) {
        judgement.Verdict = TBalanceVerdict::Unfair;
        judgement.Favoured = share > 0.5 ? 0 : 1;
    } else if (judgement.Interval.Low >= 0.5 - FairMargin && judgement.Interval.High <= 0.5 + FairMargin) {
        judgement.Verdict = TBalanceVerdict::Fair;
    }
    return judgement;
}

// A round with no End is a timeout, an End with no winner is a draw, and only wins count as
// decided.
TBalanceReport SummariseBalance(std::span<const TBalanceRound> rounds, const TRoundHeat &heat, int looks)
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
            ++wins[static_cast<std::size_t>(*round.End->Winner)];
        else
            ++draws;
        steps += round.Steps;
        items += round.ItemsPicked;
        report.SelfTraps += round.SelfTraps;
    }
    for (int player = 0; player < 2; ++player) {
        report.Wins[static_cast<std::size_t>(player)] = Share(wins[static_cast<std::size_t>(player)], report.Rounds);
        report.Means[static_cast<std::size_t>(player)] = SummariseMeans(rounds, heat, player);
    }
    report.Draws = Share(draws, report.Rounds);
    report.Timeouts = Share(timeouts, report.Rounds);
    report.FirstOfDecided = Share(wins[0], wins[0] + wins[1]);
    report.Judgement = JudgeShare(wins[0], wins[0] + wins[1], looks);
    // The count and share stay, but the interval becomes the exact one the verdict used.
    report.FirstOfDecided.Interval = report.Judgement.Interval;
    // With no rounds, the times and items stay at zero.
    if (report.Rounds > 0) {
        report.MeanSeconds = steps / report.Rounds / StepsPerSecond;
        report.MedianSeconds = MedianSteps(rounds) / StepsPerSecond;
        report.ItemsPerRound = items / report.Rounds;
    }
    report.Heat = heat;
    return report;
}

std::string BalanceVerdictLine(const TBalanceReport &report)
{
    const TBalanceJudgement &judgement = report.Judgement;
    const TRoundShare &first = report.FirstOfDecided;
    const double confidence = 100 * judgement.Confidence;
    // first.Count is player 1's decided wins, so together with player 2's wins this tests for no
    // decided round.
    if (first.Count == 0 && report.Wins[1].Count == 0)
        return "undecided: no round was decided; run more rounds";
    if (judgement.Verdict == TBalanceVerdict::Unfair) {
        // JudgeShare sets Favoured whenever it returns Unfair.
        const bool second = *judgement.Favoured == 1;
        const double share = second ? 1 - first.Share : first.Share;
        // For the second start the interval is mirrored: {0.30, 0.40} for the first start reads
        // 60.0-70.0.
        const double low = second ? 1 - judgement.Interval.High : judgement.Interval.Low;
        const double high = second ? 1 - judgement.Interval.Low : judgement.Interval.High;
        return Format("unfair: player %d's start wins %.1f %% of decided rounds (%.4g %% %.1f-%.1f, %s), beyond "
                      "the %s margin",
                      second ? 2 : 1, 100 * share, confidence, 100 * low, 100 * high,
                      BalancePValueText(judgement.PValue).c_str(), BalanceMarginText().c_str());
    }
    const std::string shares = Format("player 1 wins %.1f %% of decided rounds (%.4g %% %.1f-%.1f)", 100 * first.Share,
                                      confidence, 100 * judgement.Interval.Low, 100 * judgement.Interval.High);
    if (judgement.Verdict == TBalanceVerdict::Fair)
        return "fair: " + shares + ", inside the " + BalanceMarginText() + " margin";
    return "undecided: " + shares + "; run more rounds";
}

std::string BalanceMarginText()
{
    // FairMargin 0.05 gives "55/45".
    return Format("%.0f/%.0f", 100 * (0.5 + FairMargin), 100 * (0.5 - FairMargin));
}

std::string BalancePValueText(double p)
{
    return p < 0.001 ? "p < 0.001" : Format("p = %.3f", p);
}

const char *BalanceVerdictName(TBalanceVerdict verdict)
{
    // Indexed in the order of the enum's enumerators: Fair, Unfair, Undecided.
    constexpr const char *names[] = {"fair", "unfair", "undecided"};
    return names[static_cast<int>(verdict)];
}
