#pragma once

#include "TDXImageList.h"
#include "TPlayRound.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// The sheets a play state is drawn from.
inline constexpr std::array<std::string_view, 13> PlaySheets = {"tile",   "building", "box",    "boob",   "boom",
                                                                "button", "dead",     "death",  "dialog", "flag",
                                                                "goods",  "player1",  "player2"};

/// The two buttons of the dialog that ends a round.
enum class TEndButton : std::uint8_t { Restart, Close };

/// Draws a round as the player sees it: the field as the editor draws it from the round's
/// grid, with items, balloons, blasts, players, spheres and sliding objects standing on it,
/// and the end-of-round dialog once the round is over. Everything that stands is drawn in
/// the order of the pixel row it stands on, so what is lower on the field is in front.
///
/// Frames are drawn incrementally: a frame redraws only where a sprite appeared, moved,
/// changed its pattern or went away since the last frame, unless the back buffer was
/// touched by anyone else in between.
class TPlayDrawing
{
public:
    /// `images` holds PlaySheets prepared in the back buffer's format and outlives the drawing.
    /// Throws EPictureCollectionError when a sheet is missing.
    explicit TPlayDrawing(const TDXImageList &images);

    /// Draws `round` into `backBuffer` (600 x 520 RGB32, kept from frame to frame), the button
    /// under the pointer lit, and returns the area that may differ from what it held before:
    /// the area to show again.
    QRegion Draw(const TPlayRound &round, std::optional<TEndButton> lit, QImage &backBuffer);

    /// The end dialog centred on the field, and where its buttons are on it.
    QRect DialogRect() const;
    QRect ButtonRect(TEndButton button) const;
    /// The end dialog's button under `at` (field pixels), if any.
    std::optional<TEndButton> ButtonAt(QPoint at) const;

private:
    /// One pattern of one sheet at a place, with its place in the drawing order. Sprites
    /// sort by depth first, so a sorted list is the drawing order.
    struct TSprite
    {
        int Depth = 0; ///< drawn after every sprite of a smaller depth
        int X = 0;     ///< top-left pixel of the pattern
        int Y = 0;
        int Sheet = 0; ///< position in PlaySheets
        int Pattern = 0;
        auto operator<=>(const TSprite &) const = default;
    };

    void CollectSprites(const TPlayRound &round, std::optional<TEndButton> lit);
    void AddObjects(const TPlayRound &round, int now, std::vector<TSprite> &out) const;
    void AddBlasts(const TPlayRound &round, std::vector<TSprite> &out) const;
    void AddItems(const TPlayRound &round, int now, std::vector<TSprite> &out) const;
    void AddBalloons(const TPlayRound &round, int now, std::vector<TSprite> &out) const;
    void AddPlayers(const TPlayRound &round, int now, std::vector<TSprite> &out) const;
    std::optional<TSprite> Cover(const TPlayerState &player, int now, QPoint at, int layer) const;
    void AddEndDialog(const TRoundEnd &end, std::optional<TEndButton> lit, std::vector<TSprite> &out) const;
    /// The sheet's pattern centred on the cell whose top-left pixel is `cell`, standing on
    /// its bottom edge.
    TSprite Standing(int sheet, int pattern, QPoint cell, int layer) const;
    TSprite Placed(int sheet, int pattern, QPoint at, int depth) const;
    const TPictureCollectionItem &Sheet(int sheet) const { return *FSheets[std::size_t(sheet)]; }
    QRect Area(const TSprite &sprite) const;

    void UpdateGround(const TMapGrid &grid);
    QRegion Changed(const std::vector<TSprite> &sprites, const QImage &backBuffer);

    /// The grounds of the cells, column by column.
    using TGrounds = std::array<std::int32_t, MapCols * MapRows>;

    const TDXImageList &FImages;
    std::array<const TPictureCollectionItem *, PlaySheets.size()> FSheets{};

    QImage FGround; ///< the ground of every cell, as the editor draws it
    std::optional<TGrounds> FGroundFrom;
    std::vector<TSprite> FDrawn;     ///< the last frame's sprites, in drawing order
    std::vector<TSprite> FSprites;   ///< this frame's, while it is drawn
    std::vector<TSprite> FDiffering; ///< in one frame's list and not the other's
    qint64 FDrawnSurfaceKey = 0;     ///< the back buffer's cache key after the last frame
};
