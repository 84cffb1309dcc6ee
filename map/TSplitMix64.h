#pragma once

#include <cstdint>

/// A small generator whose every output is fixed by its seed on any machine and compiler:
/// SplitMix64 (a Weyl sequence through a 64-bit mixing function). Random maps rest on it,
/// so the same seed always gives the same map.
class TSplitMix64
{
public:
    explicit TSplitMix64(std::uint64_t seed) : FState(seed) {}

    std::uint64_t Next();
    /// A number in [0, 1): the top 53 bits of Next() scaled by 2^-53, exact in a double.
    double NextUnit();

private:
    std::uint64_t FState;
};
