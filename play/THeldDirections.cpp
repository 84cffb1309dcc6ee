/*
 * Keeps the held direction keys in the order they were pressed, with no duplicates. Press appends
 * a key, Release removes it wherever it sits, and Current reads the most recent one.
 */
#include "THeldDirections.h"

#include <algorithm>

void THeldDirections::Press(TDirection direction)
{
    const auto held = FHeld.begin() + FCount;
    if (std::find(FHeld.begin(), held, direction) == held)
        FHeld[FCount++] = direction;
}

void THeldDirections::Release(TDirection direction)
{
    const auto held = FHeld.begin() + FCount;
    const auto kept = std::remove(FHeld.begin(), held, direction);
    FCount = static_cast<int>(kept - FHeld.begin());
}

std::optional<TDirection> THeldDirections::Current() const
{
    if (FCount == 0)
        return std::nullopt;
    return FHeld[FCount - 1];
}
