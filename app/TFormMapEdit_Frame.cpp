// The frame drawn on every tick of the frame timer: the field, kept between ticks and drawn
// again only when what it shows changed, then the overlay that follows the pointer and the
// clock, each step covering the ones before; and the line of modes that overlay shows.
// The balance heatmap washes the field, its legend beside it over the backdrop's 时间 panel.

#include "TFormMapEdit.h"

#include "BalanceHeatmap.h"
#include "BotLevelText.h"
#include "FieldDrawing.h"
#include "MapSymmetry.h"
#include "TDXCanvas.h"
#include "TDXDraw.h"
#include "TDXImageList.h"
#include "TDXTimer.h"
#include "TFieldCache.h"
#include "TPageControl.h"
#include "TRoundPanel.h"
#include "TToolButton.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QStringList>

namespace
{

QString MirrorModeName(TSymmetry mode)
{
    return QString::fromUtf8(WordsOf(mode).Mode);
}

} // namespace

void TFormMapEdit::DXTimerTimer(int)
{
    DrawFrame();
}

// The back buffer still holds the last frame drawn when nothing has written to it since
// (every write access to a QImage changes its cache key). Then a tick with that frame's
// inputs has nothing to draw, and over the same field only the old and the new overlay's
// pixels can change: only they are restored, drawn and compared with the screen.
void TFormMapEdit::DrawFrame()
{
    if (!DXDraw->CanDraw())
        return;
    const QImage &field = Field();
    TFrameInputs frame{FFieldCache->Generation(), FHeatmap.has_value(), FSuggestions.has_value(), Overlay(), {}};
    const bool holdsLast = FDrawnFrame && DXDraw->Surface().cacheKey() == FDrawnSurfaceKey;
    if (holdsLast && *FDrawnFrame == frame)
        return;
    frame.Area = frame.Overlay.Area(*DXImageList);
    const bool sameField = holdsLast && FDrawnFrame->SameField(frame);
    const QRegion whole(DXDraw->Surface().rect());
    DrawMap(field, sameField ? FDrawnFrame->Area : whole);
    frame.Overlay.Draw(DXDraw->Surface(), DXDraw->Canvas(), *DXImageList);
    DXDraw->Flip(sameField ? FDrawnFrame->Area | frame.Area : whole);
    FDrawnFrame = std::move(frame);
    FDrawnSurfaceKey = DXDraw->Surface().cacheKey();
}

const QImage &TFormMapEdit::Field()
{
    const TFieldOptions options{.Grid = MShowGrid->isChecked(), .Players = true};
    return WithSuggestions(WithHeatmap(FFieldCache->Field(FDocument, *DXImageList, options, DXDraw->Canvas())));
}

// Any change of the map, however it came (an edit, an undo, a load), hides the heatmap.
const QImage &TFormMapEdit::WithHeatmap(const QImage &field)
{
    if (FHeatmap && FHeatmap->Of != FDocument)
        FHeatmap.reset();
    if (!FHeatmap) {
        if (HeatLegend)
            HeatLegend->hide();
        return field;
    }
    if (FHeatmap->Shown.isNull() || FHeatmap->ShownOver != FFieldCache->Generation()) {
        const THeatScale scale(FHeatmap->Traps);
        FHeatmap->Shown = field.copy();
        QPainter painter(&FHeatmap->Shown);
        DrawHeatOverlay(painter, FHeatmap->Traps, scale, FHeatmap->Of.FMap);
        FHeatmap->ShownOver = FFieldCache->Generation();
        ShowHeatLegend(DrawHeatLegend(scale, QStringLiteral("平衡热图"), true));
    }
    return FHeatmap->Shown;
}

void TFormMapEdit::ShowHeatLegend(const QImage &legend)
{
    if (!HeatLegend) {
        HeatLegend = new QLabel(Image4->parentWidget());
        HeatLegend->setObjectName(QStringLiteral("HeatLegend"));
        HeatLegend->setGeometry(QRect(TRoundPanel::Area.topLeft(), legend.size()));
    }
    HeatLegend->setPixmap(QPixmap::fromImage(legend));
    HeatLegend->show();
}

// The kept field replaces the back buffer's pixels in `area`, so no fill is needed first.
void TFormMapEdit::DrawMap(const QImage &field, const QRegion &area)
{
    DXDraw->Blit(field, area);
}

// Everything the tick draws over the field, read from the editor state in this one place.
TFrameOverlay TFormMapEdit::Overlay() const
{
    TFrameOverlay overlay;
    overlay.MirrorAxis = FMirrorMode;
    overlay.ModeText = FModeText;
    overlay.Outlined = FProblemCells;
    if (mShowFps->isChecked())
        overlay.FrameRate = DXTimer->FrameRate();
    overlay.Font = DXDraw->Canvas().Font;
    if (FCurrentButton) {
        // The preview follows the active page, whichever page the tool was chosen on.
        overlay.PreviewSheet = QString::fromLatin1(PageSheetName(PageControl1->currentIndex()));
        overlay.PreviewPattern = FCurrentButton->Tag - 1;
        overlay.PreviewAt = PreviewPositions();
    }
    overlay.SelectedCell = SelectedCell();
    overlay.Pointer = FMouse;
    return overlay;
}

// Top-left pixels of the cells where the current tool is previewed: the hover cell, and its
// mirror in mirror mode.
std::vector<QPoint> TFormMapEdit::PreviewPositions() const
{
    std::vector<QPoint> positions{FHover};
    if (const std::optional<QPoint> mirror = MirroredHover())
        positions.push_back(*mirror);
    return positions;
}

// The line the frame shows while a mode is on; empty with every mode off. Made when a mode
// changes, not on every tick.
void TFormMapEdit::UpdateModeText()
{
    QStringList modes;
    if (FMirrorMode)
        modes << QStringLiteral("镜像：") + MirrorModeName(*FMirrorMode);
    if (FDragPaint)
        modes << QStringLiteral("拖动绘制");
    if (FBotLevel != TBotLevel::Expert)
        modes << QStringLiteral("电脑：") + BotLevelText(FBotLevel);
    FModeText = modes.join(QStringLiteral("  "));
}
