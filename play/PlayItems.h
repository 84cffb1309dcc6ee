#pragma once

#include "TPlayRound.h"

#include <cstdint>
#include <optional>

/// The item a destroyed object leaves for one number drawn from TSplitMix64: with t its top
/// 53 bits and k the largest integer with k * 2^53 <= 9 * t, a water drop for k = 0, a potion
/// flask for 1, a roller skate for 2, nothing from 3 on.
std::optional<TItemKind> ItemOfDraw(std::uint64_t draw);

/// What picking up an item does to its player: range, capacity or skates one more, up to
/// their caps (an item past its cap is picked up all the same).
void TakeItem(TPlayerState &player, TItemKind kind);
