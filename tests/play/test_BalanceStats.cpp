// The statistics of a balance report, against values published for the Wilson interval and
// the exact binomial test.
#include "BalanceStats.h"

#include <gtest/gtest.h>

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
} // namespace
