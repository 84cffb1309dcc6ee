#pragma once

#include "TRoundPanelDrawing.h"

#include <QWidget>

/// The backdrop's 时间 panel in the play window (TRoundPanelDrawing), over the backdrop.
class TRoundPanel : public QWidget
{
public:
    /// Where the panel lies on the backdrop.
    static constexpr QRect Area = TRoundPanelDrawing::Area;
    /// Slot `index` (0 to 7) of the panel, in the panel's pixels, bevel included.
    static QRect Slot(int index) { return TRoundPanelDrawing::Slot(index); }

    /// `backdrop` is the whole backdrop; `images` holds the "goods", "player1" and "player2"
    /// sheets. The panel shows the time 0:00 and the counts a player starts with.
    TRoundPanel(const QImage &backdrop, const TDXImageList &images, QWidget *parent = nullptr);

    /// Shows the round after `steps` steps with its players as `players`; paints again only
    /// when what the panel tells changed.
    void Show(int steps, const std::array<TPlayerState, 2> &players);
    void Show(const TPlayRound &round) { Show(round.Steps(), round.Players()); }

    /// What the panel shows now.
    const QImage &Image() const { return FDrawing.Image(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TRoundPanelDrawing FDrawing;
};
