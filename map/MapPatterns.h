#pragma once

#include "MapGeometry.h"

#include <array>
#include <cstdint>
#include <string_view>

/// The sheet that draws a cell's object. Its value is the palette page whose tools place
/// that sheet's patterns.
enum class TObjectSheet {
    Building = BuildingPage,
    Box = BoxPage,
};

/// A palette page: the sheet whose patterns its tools place, and how the palette cuts that
/// sheet's strip into buttons. The map rules need the counts to tell values the game can
/// draw from values it cannot, without loading any art.
struct TPageInfo
{
    std::string_view Sheet;  ///< the sheet's name in the image list
    int PatternCount;        ///< patterns of the sheet as shipped: tags 1 ... PatternCount
    int ButtonWidth;         ///< one palette button's piece of the strip
    int ButtonHeight;        ///< (a box button leaves the strip's bottom four rows out)
    std::uint32_t ButtonKey; ///< 0xRRGGBB: the colour a palette button does not draw
};

/// Indexed by page: GroundPage, BuildingPage, BoxPage.
inline constexpr std::array<TPageInfo, 3> Pages = {{
    {"tile", 5, 40, 40, 0x000000},
    {"building", 5, 40, 56, 0xFF00FF},
    {"box", 3, 40, 40, 0x000000},
}};

/// The only building a blast destroys: placing it sets CanDestroy, and a cell holding it is
/// drawn from the building sheet whatever its flag says.
inline constexpr int DestructibleBuilding = 5;

/// The pattern count of a palette page's sheet; 0 for a page that does not exist.
inline constexpr int PagePatternCount(int page)
{
    return page >= 0 && page < int(Pages.size()) ? Pages[page].PatternCount : 0;
}

/// The name of the sheet holding page `page`'s patterns: "tile", "building" or "box"; empty
/// for a page that does not exist.
inline constexpr std::string_view PageSheetName(int page)
{
    return page >= 0 && page < int(Pages.size()) ? Pages[page].Sheet : std::string_view();
}
