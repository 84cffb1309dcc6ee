#pragma once

#include <cstdint>

/// Top-left pixel of a player's start cell.
struct TPlayerStart
{
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TPlayerStart &, const TPlayerStart &) = default;
};
