#include "BalanceStats.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Z95 = 1.959963984540054;

// ln of C(n, k) / 2^n, the chance of exactly k successes out of n at one half.
double LogHalfBinomial(int k, int n)
{
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0) - n * std::log(2.0);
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
        tail += std::exp(LogHalfBinomial(k, trials));
    return std::min(1.0, 2 * tail);
}
