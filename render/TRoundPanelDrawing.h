#pragma once

#include "TPlayRound.h"

#include <QImage>
#include <QRect>

#include <array>
#include <optional>

class TDXImageList;

/// The drawing of the backdrop's 时间 panel, telling the round: its time in its first slot,
/// and for each player two slots, its figure's head, then its range, balloons and skates as
/// the item sprites with their counts. Only the slots are drawn on; the rest is the
/// background as it is. The play window shows it over its backdrop, and a recording beside
/// the field.
class TRoundPanelDrawing
{
public:
    /// Where the panel lies on the backdrop.
    static constexpr QRect Area{636, 40, 148, 330};
    /// Slot `index` (0 to 7) of the panel, in the panel's pixels, bevel included.
    static QRect Slot(int index);
    /// How its words are drawn: smoothed, as the window shows them, or in the text colours
    /// alone, as a recording's palette holds them.
    enum class TText { Smooth, Sharp };

    /// `background` is the panel's, of Area's size; `images` holds the "goods", "player1"
    /// and "player2" sheets. The panel tells the time 0:00 and the counts a player starts with.
    TRoundPanelDrawing(const QImage &background, const TDXImageList &images, TText text);

    /// The backdrop's panel drawn plainly: every slot its face colour, the rest the backdrop's
    /// shadow colour. The backdrop's own shading takes more colours than a recording can hold.
    static QImage PlainBackground(const QImage &backdrop);

    /// Draws the round after `steps` steps with its players as `players`, when what the
    /// panel tells changed; true when it did.
    bool Show(int steps, const std::array<TPlayerState, 2> &players);
    bool Show(const TPlayRound &round) { return Show(round.Steps(), round.Players()); }

    /// What the panel shows now.
    const QImage &Image() const { return FImage; }

private:
    /// What the panel tells: whole seconds, and each player's range, capacity and skates.
    struct TTold
    {
        int Seconds = 0;
        std::array<std::array<int, 3>, 2> Counts{};
        bool operator==(const TTold &) const = default;
    };

    void Draw(const TTold &told);

    QImage FBackground;
    TText FText;
    std::array<QImage, 2> FHeads;
    std::array<QImage, 3> FItems; ///< water drop, potion flask, roller skate
    std::optional<TTold> FTold;
    QImage FImage;
};
