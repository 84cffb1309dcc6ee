/*
 * Adds a constant to the 64-bit state, then scrambles it with two xor-shift-multiply rounds and a
 * final xor-shift.
 */
#include "TSplitMix64.h"

std::uint64_t TSplitMix64::Next()
{
    FState += 0x9E3779B97F4A7C15u;
    std::uint64_t z = FState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

double TSplitMix64::NextUnit()
{
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}
