#pragma once

#include <cstdint>

/// One cell of the field, as the game reads it: 12 bytes on disk, little-endian.
struct TMapCell
{
    std::int32_t GroundIndex = 0;      ///< 1-based "tile" pattern; 0 = no ground
    std::int32_t ObjectIndex = 0;      ///< 1-based pattern of the sheet ObjectSheet picks; 0 = none
    std::uint8_t CanMove = 0;          ///< non-zero: the object can be pushed
    std::uint8_t CanDestroy = 0;       ///< non-zero: the object can be blown up (also picks the sheet)
    std::uint8_t Reserved[2] = {0, 0}; ///< never written by a rule; kept as loaded

    friend bool operator==(const TMapCell &, const TMapCell &) = default;
};
