#pragma once

#include "TPlayRound.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>
#include <optional>

class TDXImageList;

/// The backdrop's 时间 panel in the play window, telling the round: its time in its first
/// slot, and for each player two slots, its figure's head, then its range, balloons and
/// skates as the item sprites with their counts. Only the slots are drawn on; the rest is
/// the backdrop as it is.
class TRoundPanel : public QWidget
{
public:
    /// Where the panel lies on the backdrop.
    static constexpr QRect Area{636, 40, 148, 330};
    /// Slot `index` (0 to 7) of the panel, in the panel's pixels, bevel included.
    static QRect Slot(int index);

    /// `backdrop` is the whole backdrop; `images` holds the "goods", "player1" and "player2"
    /// sheets. The panel shows the time 0:00 and the counts a player starts with.
    TRoundPanel(const QImage &backdrop, const TDXImageList &images, QWidget *parent = nullptr);

    /// Shows the round after `steps` steps with its players as `players`; paints again only
    /// when what the panel tells changed.
    void Show(int steps, const std::array<TPlayerState, 2> &players);
    void Show(const TPlayRound &round) { Show(round.Steps(), round.Players()); }

    /// What the panel shows now.
    const QImage &Image() const { return FImage; }

protected:
    void paintEvent(QPaintEvent *event) override;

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
    std::array<QImage, 2> FHeads;
    std::array<QImage, 3> FItems; ///< water drop, potion flask, roller skate
    std::optional<TTold> FTold;
    QImage FImage;
};
