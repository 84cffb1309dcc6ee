#pragma once

/// A range of shares, from 0 to 1.
struct TInterval
{
    double Low = 0;
    double High = 0;
};

/// The 95 % Wilson score interval of `successes` out of `trials`; 0 to 1 when trials is 0.
TInterval WilsonInterval(int successes, int trials);

/// The exact (Clopper-Pearson) interval of `successes` out of `trials` at confidence
/// 1 - `alpha`: it leaves out every share under which so many or so few successes, on either
/// side, are less likely than alpha / 2. 0 to 1 when trials is 0.
TInterval ExactInterval(int successes, int trials, double alpha);

/// The two-sided p-value of the exact binomial test that `successes` out of `trials` came
/// from a share of one half; 1 when trials is 0.
double TwoSidedBinomialP(int successes, int trials);
