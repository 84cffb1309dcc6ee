#pragma once

#include "PlayCells.h"

#include <array>
#include <optional>

/// The direction keys one player holds down, in the order they went down: of two held
/// directions the one pressed last counts.
class THeldDirections
{
public:
    /// A key that is already held keeps its place (a repeat changes nothing).
    void Press(TDirection direction);
    /// Releasing a key that is not held changes nothing.
    void Release(TDirection direction);
    /// The direction that counts: the last pressed of those still held.
    std::optional<TDirection> Current() const;

private:
    std::array<TDirection, 4> FHeld{};
    int FCount = 0;
};
