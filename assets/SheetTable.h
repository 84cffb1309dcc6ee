#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// A colour as the sheet table stores it: red + 256 * green + 65536 * blue.
using TColor = std::uint32_t;
inline constexpr TColor clFuchsia = 0xFF00FF;

/// One named sprite sheet: its picture file and how it is cut into patterns.
struct TSheetInfo
{
    std::string_view Name;
    std::string_view Picture;   ///< resource path of the PNG, e.g. ":/assets/tile.png"
    std::int32_t PatternWidth;  ///< 0: the picture's full width
    std::int32_t PatternHeight; ///< 0: the picture's full height
    bool Transparent;           ///< skip pixels of TransparentColor when drawing
    TColor TransparentColor;
    bool SystemMemory;
};

/// The sixteen sheets, in list order.
extern const std::array<TSheetInfo, 16> SheetTable;

/// Resource paths of the pictures that are not sheets.
inline constexpr std::string_view BackdropPicture = ":/assets/backdrop.png";
inline constexpr std::string_view IconPicture = ":/assets/icon.png";
