#include "BalanceStats.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Z95 = 1.959963984540054;
constexpr int Bisections = 60;

// ln of C(n, k).
double LogChoose(int k, int n)
{
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

// Terms this small beside the sum so far change nothing a double holds.
constexpr double NegligibleTerm = 1e-17;

// The chance of exactly `i` successes out of `n` at share `p`, 0 < p < 1.
double Term(int i, int n, double p)
{
    return std::exp(LogChoose(i, n) + i * std::log(p) + (n - i) * std::log1p(-p));
}

// The chance of at least `k` successes out of `n` at share `p`, 0 < p < 1. The sum runs away
// from the mean, where the terms only shrink, each from the one before, so it stops as soon
// as they no longer count.
double UpperTail(int k, int n, double p)
{
    const bool aboveMean = k >= n * p;
    const double odds = p / (1 - p);
    int i = aboveMean ? k : k - 1;
    double term = Term(i, n, p);
    double tail = 0;
    while (i >= 0 && i <= n && term >= tail * NegligibleTerm) {
        tail += term;
        term *= aboveMean ? odds * (n - i) / (i + 1) : i / (odds * (n - i + 1));
        i += aboveMean ? 1 : -1;
    }
    return std::clamp(aboveMean ? tail : 1 - tail, 0.0, 1.0);
}

// The share at which UpperTail(k, n, share) is `target`: the tail grows with the share.
double ShareWithUpperTail(int k, int n, double target)
{
    double low = 0;
    double high = 1;
    for (int i = 0; i < Bisections; ++i) {
        const double middle = (low + high) / 2;
        (UpperTail(k, n, middle) < target ? low : high) = middle;
    }
    return (low + high) / 2;
}
} // namespace

TInterval WilsonInterval(int successes, int trials)
{
    if (trials <= 0)
        return {0, 1};
    const double n = trials;
    const double share = successes / n;
    const double z2 = Z95 * Z95;
    const double centre = (share + z2 / (2 * n)) / (1 + z2 / n);
    const double half = Z95 * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// The low end is the share whose chance of `successes` or more is alpha / 2; the high end,
// by symmetry, one less the low end of the failures.
TInterval ExactInterval(int successes, int trials, double alpha)
{
    if (trials <= 0)
        return {0, 1};
    const double low = successes == 0 ? 0 : ShareWithUpperTail(successes, trials, alpha / 2);
    const int failures = trials - successes;
    const double high = failures == 0 ? 1 : 1 - ShareWithUpperTail(failures, trials, alpha / 2);
    return {low, high};
}

// At one half the distribution is symmetric: the two tails are twice the smaller one.
double TwoSidedBinomialP(int successes, int trials)
{
    if (trials <= 0)
        return 1;
    const int low = std::min(successes, trials - successes);
    if (2 * low == trials)
        return 1;
    double tail = 0;
    for (int k = 0; k <= low; ++k)
        tail += std::exp(LogChoose(k, trials) - trials * std::log(2.0));
    return std::min(1.0, 2 * tail);
}
