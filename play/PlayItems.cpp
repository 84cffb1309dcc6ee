/*
 * Turns one random draw into the item a destroyed object leaves, and applies a picked item to its
 * player, each stat held at its cap.
 */
#include "PlayItems.h"

#include <algorithm>

// 9 * t stays below 2^57, so the product cannot overflow and the shift is the exact quotient.
std::optional<TItemKind> ItemOfDraw(std::uint64_t draw)
{
    // t below 2^53 makes 9 * t >> 53 run from 0 to 8, so three of nine equal parts give an item; t
    // = 2^52 gives 4, nothing.
    const std::uint64_t k = (9 * (draw >> 11)) >> 53;
    switch (k) {
    case 0:
        return TItemKind::Water;
    case 1:
        return TItemKind::Flask;
    case 2:
        return TItemKind::Skate;
    default:
        return std::nullopt;
    }
}

void TakeItem(TPlayerState &player, TItemKind kind)
{
    switch (kind) {
    case TItemKind::Water:
        player.Range = std::min(player.Range + 1, MaxRange);
        break;
    case TItemKind::Flask:
        player.Capacity = std::min(player.Capacity + 1, MaxCapacity);
        break;
    case TItemKind::Skate:
        player.Skates = std::min(player.Skates + 1, MaxSkates);
        break;
    }
}
