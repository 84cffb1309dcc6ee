#pragma once

/// Pattern counts of the sheets as shipped ("tile", "building", "box"). The map rules need
/// them to tell values the game can draw from values it cannot, without loading any art.
inline constexpr int GroundPatternCount = 5;
inline constexpr int BuildingPatternCount = 5;
inline constexpr int BoxPatternCount = 3;

/// The pattern count of a palette page's sheet; 0 for a page that does not exist.
inline constexpr int PagePatternCount(int page)
{
    constexpr int counts[] = {GroundPatternCount, BuildingPatternCount, BoxPatternCount};
    return page >= 0 && page < 3 ? counts[page] : 0;
}
