// The statistics of a balance report, against values published for the Wilson interval, the
// exact (Clopper-Pearson) interval and the exact binomial test; the verdict's three outcomes;
// and the error of the verdict over every look a run takes, worked out over all paths.
#include "BalanceReport.h"
#include "BalanceRun.h"
#include "BalanceStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <vector>

namespace
{
TEST(BalanceStats, WilsonIntervalMatchesKnownValues)
{
    const struct
    {
        int Successes;
        int Trials;
        double Low;
        double High;
    } cases[] = {
        {0, 10, 0.0, 0.2775},    {5, 10, 0.2366, 0.7634},     {10, 10, 0.7225, 1.0},
        {1, 20, 0.0089, 0.2361}, {491, 1000, 0.4601, 0.5220}, {0, 0, 0.0, 1.0},
    };
    for (const auto &c : cases) {
        const TInterval interval = WilsonInterval(c.Successes, c.Trials);
        EXPECT_NEAR(interval.Low, c.Low, 5e-5) << c.Successes << '/' << c.Trials;
        EXPECT_NEAR(interval.High, c.High, 5e-5) << c.Successes << '/' << c.Trials;
    }
}

// Published 95 % Clopper-Pearson intervals; with no successes the high end is 1 - (alpha/2)^(1/n)
// exactly, here at the 99 % of each of five looks.
TEST(BalanceStats, ExactIntervalMatchesKnownValues)
{
    const struct
    {
        int Successes;
        int Trials;
        double Alpha;
        double Low;
        double High;
    } cases[] = {
        {5, 10, 0.05, 0.187086, 0.812914},
        {0, 10, 0.05, 0.0, 1 - std::pow(0.025, 0.1)},
        {10, 10, 0.05, std::pow(0.025, 0.1), 1.0},
        {1, 20, 0.05, 0.001265, 0.248733},
        {0, 300, 0.01, 0.0, 1 - std::pow(0.005, 1.0 / 300)},
        {0, 0, 0.05, 0.0, 1.0},
    };
    for (const auto &c : cases) {
        const TInterval interval = ExactInterval(c.Successes, c.Trials, c.Alpha);
        EXPECT_NEAR(interval.Low, c.Low, 2e-6) << c.Successes << '/' << c.Trials;
        EXPECT_NEAR(interval.High, c.High, 2e-6) << c.Successes << '/' << c.Trials;
    }
}

TEST(BalanceStats, TwoSidedBinomialTestMatchesKnownValues)
{
    const struct
    {
        int Successes;
        int Trials;
        double P;
    } cases[] = {
        {7, 10, 0.34375},    {3, 10, 0.34375},        {0, 10, 0.001953125}, {5, 10, 1.0}, {60, 100, 0.056887},
        {40, 100, 0.056887}, {610, 1000, 3.5767e-12}, {0, 0, 1.0},          {1, 1, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(TwoSidedBinomialP(c.Successes, c.Trials), c.P, c.P * 1e-4 + 1e-15)
            << c.Successes << '/' << c.Trials;
}

// Unfair needs both a significant difference and a share beyond 55/45; fair needs the whole
// interval inside 45-55 %; anything else is undecided. Looks narrow nothing but the level.
TEST(BalanceVerdict, ThreeOutcomesOnConstructedTallies)
{
    const struct
    {
        int FirstWins;
        int Decided;
        int Looks;
        TBalanceVerdict Verdict;
        std::optional<int> Favoured;
    } cases[] = {
        {700, 1000, 1, TBalanceVerdict::Unfair, 0},     // far beyond the margin
        {300, 1000, 5, TBalanceVerdict::Unfair, 1},     // the other start, at five looks' level
        {9, 10, 1, TBalanceVerdict::Unfair, 0},         // few rounds, but one half is out
        {8, 10, 1, TBalanceVerdict::Undecided, {}},     // 80 %, yet one half still fits
        {540, 1000, 1, TBalanceVerdict::Undecided, {}}, // significant, but inside the margin
        {560, 1000, 1, TBalanceVerdict::Unfair, 0},     // significant and beyond it
        {100, 200, 1, TBalanceVerdict::Undecided, {}},  // 95 % 42.9-57.1: not yet inside
        {500, 1000, 1, TBalanceVerdict::Fair, {}},      // 46.9-53.1
        {500, 1000, 5, TBalanceVerdict::Fair, {}},      // 45.9-54.1 at 99 %
        {300, 600, 5, TBalanceVerdict::Undecided, {}},  // 44.7-55.3 at 99 %: not yet
        {1100, 2000, 1, TBalanceVerdict::Unfair, 0},    // 55.0 % is still inside, 55.0x not
        {0, 0, 1, TBalanceVerdict::Undecided, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.FirstWins) + '/' + std::to_string(c.Decided));
        const TBalanceJudgement judgement = JudgeShare(c.FirstWins, c.Decided, c.Looks);
        EXPECT_EQ(judgement.Verdict, c.Verdict);
        EXPECT_EQ(judgement.Favoured, c.Favoured);
        EXPECT_DOUBLE_EQ(judgement.Confidence, 1 - 0.05 / c.Looks);
    }
}

// Paths this unlikely change no figure below.
constexpr double NegligiblePath = 1e-16;

// The chance, over every path of `share` wins at the looks, that some look `counts`: the run
// stops at the first look that `stops`, whatever the later ones would say.
double ChanceOverLooks(std::span<const int> looks, double share,
                       const std::function<bool(const TBalanceJudgement &)> &counts,
                       const std::function<bool(const TBalanceJudgement &)> &stops, int looksJudged)
{
    std::vector<double> paths{1.0}; // by first-start wins, the chance of the paths still running
    double counted = 0;
    int trials = 0;
    for (const int look : looks) {
        for (; trials < look; ++trials) {
            std::vector<double> next(paths.size() + 1, 0.0);
            for (std::size_t wins = 0; wins < paths.size(); ++wins) {
                next[wins] += paths[wins] * (1 - share);
                next[wins + 1] += paths[wins] * share;
            }
            paths = std::move(next);
        }
        for (std::size_t wins = 0; wins < paths.size(); ++wins) {
            if (paths[wins] < NegligiblePath)
                continue;
            const TBalanceJudgement judgement = JudgeShare(static_cast<int>(wins), look, looksJudged);
            if (counts(judgement))
                counted += paths[wins];
            if (stops(judgement))
                paths[wins] = 0;
        }
    }
    return counted;
}

bool Significant(const TBalanceJudgement &judgement)
{
    return judgement.Interval.Low > 0.5 || judgement.Interval.High < 0.5;
}

// The chance a run with the sequential looks stops at the verdict `wrong`.
double ChanceOfVerdict(double share, TBalanceVerdict wrong)
{
    return ChanceOverLooks(
        SequentialLooks, share, [&](const TBalanceJudgement &j) { return j.Verdict == wrong; },
        [](const TBalanceJudgement &j) { return j.Verdict != TBalanceVerdict::Undecided; },
        static_cast<int>(SequentialLooks.size()));
}

// Testing five times at the nominal 5 % errs far more often: Armitage, McPherson and Rowe
// (1969) give 14.2 % for five equally spaced looks at normal data, and the discrete, exact
// intervals come a little under it. At the corrected level the five looks together stay
// under 5 %.
TEST(BalanceVerdict, RepeatedLooksAtTheNominalLevelErrAsPublished)
{
    constexpr int equallySpaced[] = {200, 400, 600, 800, 1000};
    const double nominal = ChanceOverLooks(equallySpaced, 0.5, Significant, Significant, 1);
    EXPECT_GT(nominal, 0.11);
    EXPECT_LT(nominal, 0.142);
    EXPECT_LT(ChanceOverLooks(equallySpaced, 0.5, Significant, Significant, 5), 0.05);
}

// Over every look of a run: a map whose starts win alike is called unfair less than 5 % of
// the time, a map just beyond the margin is called fair less than 2.5 %, and a map a designer
// means to be clearly lopsided is called unfair nearly always.
TEST(BalanceVerdict, TheSequentialVerdictErrsRarelyOverEveryLook)
{
    EXPECT_LT(ChanceOfVerdict(0.5, TBalanceVerdict::Unfair), 0.05);
    EXPECT_LT(ChanceOfVerdict(0.56, TBalanceVerdict::Fair), 0.025);
    EXPECT_LT(ChanceOfVerdict(0.44, TBalanceVerdict::Fair), 0.025);
    EXPECT_GT(ChanceOfVerdict(0.65, TBalanceVerdict::Unfair), 0.99);
}
} // namespace
