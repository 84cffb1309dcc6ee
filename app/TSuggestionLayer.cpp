/*
 * Holds the suggestions with the map they were made for. It places one label per suggestion once,
 * at construction, stacking them so they do not overlap. It draws each suggestion's cells and its
 * label in one colour onto a copy of the field. That copy is kept for the generation it was drawn
 * over, so repeated frames of an unchanged field reuse it. LabelAt maps a click to the first label
 * that holds it.
 */
#include "TSuggestionLayer.h"

#include "MapGeometry.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace
{
// Bright against every ground and unlike the red of the selection and the problems' outline.
constexpr std::array<QRgb, 5> SuggestionColours = {0x00E5FF, 0xFFD400, 0xFF4FD8, 0x7CFF4F, 0xFFFFFF};
constexpr int OutlineWidth = 3;
constexpr int LabelPadding = 3;
constexpr QRgb LabelBackground = 0xD0101018;

QColor SuggestionColour(int index)
{
    // Colours cycle: index 5, the sixth suggestion, gets the same colour as index 0.
    return QColor::fromRgb(SuggestionColours[static_cast<std::size_t>(index) % SuggestionColours.size()]);
}

QString SharePercent(double share)
{
    return QStringLiteral("%1 %").arg(qRound(100 * share));
}

QRect SuggestedCellRect(TCellPos cell)
{
    return {cell.Col * CellSize, cell.Row * CellSize, CellSize, CellSize};
}
// Each suggestion's outline a step further inside the cell, so that suggestions sharing a
// cell all show.
QRect OutlineRect(TCellPos cell, int index)
{
    // Index 0 is inset 2, index 1 is 6, index 4 is 18, and index 5 starts again at 2, matching the
    // colour cycle.
    const int inset = 2 + index % static_cast<int>(SuggestionColours.size()) * (OutlineWidth + 1);
    return SuggestedCellRect(cell).adjusted(inset, inset, -inset - 1, -inset - 1);
}
} // namespace

TSuggestionLayer::TSuggestionLayer(const TMapDocument &of, TSuggestResult result, const QFont &font)
    : FOf(of), FResult(std::move(result)), FFont(font)
{
    PlaceLabels();
}

std::optional<int> TSuggestionLayer::LabelAt(QPoint pixel) const
{
    // The first match wins, which matters only where labels overlap because no room was left
    // below.
    for (std::size_t i = 0; i < FLabels.size(); ++i)
        if (FLabels[i].contains(pixel))
            return static_cast<int>(i);
    return std::nullopt;
}

QString TSuggestionLayer::LabelText(int index) const
{
    const TSuggestion &suggestion = FResult.Suggestions[static_cast<std::size_t>(index)];
    return QStringLiteral("%1. 玩家一 %2（现在 %3）")
        .arg(index + 1)
        .arg(SharePercent(suggestion.After.FirstOfDecided.Share), SharePercent(FResult.Before.FirstOfDecided.Share));
}

const QImage &TSuggestionLayer::Over(const QImage &field, std::uint64_t generation)
{
    // FShownOver starts empty, so the first call always draws.
    if (FShownOver != generation) {
        FShown = field.copy();
        Draw(FShown);
        FShownOver = generation;
    }
    return FShown;
}

// Each label just below its suggestion's first cell (above it on the last row), inside the
// field, moved down past the labels before it so that none hides another.
void TSuggestionLayer::PlaceLabels()
{
    const QFontMetrics metrics(FFont);
    const QRect field(0, 0, FieldWidth, FieldHeight);
    for (int i = 0; i < static_cast<int>(FResult.Suggestions.size()); ++i) {
        // The padding is added on each side, so the label is 6 pixels wider and taller than its
        // text.
        const QSize size = metrics.size(0, LabelText(i)) + QSize(2 * LabelPadding, 2 * LabelPadding);
        const QRect cell =
            SuggestedCellRect(FResult.Suggestions[static_cast<std::size_t>(i)].Edits.front().Changes.front().Cell);
        QRect label(QPoint(cell.left(), cell.bottom() + 1), size);
        // A label that would pass the field's bottom edge is flipped to end just above the cell.
        if (label.bottom() > field.bottom())
            label.moveBottom(cell.top() - 1);
        // It steps down one label height at a time while it overlaps an earlier label and a
        // further step still fits; if no step fits, the overlap stays.
        while (std::ranges::any_of(FLabels, [&](const QRect &other) { return other.intersects(label); }) &&
               label.bottom() + size.height() <= field.bottom())
            label.translate(0, size.height());
        // The clamp keeps a label near the right edge fully inside the field horizontally.
        label.moveLeft(std::clamp(label.left(), 0, FieldWidth - size.width()));
        FLabels.push_back(label);
    }
}

void TSuggestionLayer::Draw(QImage &image) const
{
    QPainter painter(&image);
    painter.setFont(FFont);
    for (int i = 0; i < static_cast<int>(FResult.Suggestions.size()); ++i) {
        const QColor colour = SuggestionColour(i);
        painter.setPen(QPen(colour, OutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        for (const TBalanceEdit &edit : FResult.Suggestions[static_cast<std::size_t>(i)].Edits)
            for (const TCellChange &change : edit.Changes)
                painter.drawRect(OutlineRect(change.Cell, i));
        const QRect label = FLabels[static_cast<std::size_t>(i)];
        painter.setPen(QPen(colour, 1));
        painter.setBrush(QColor::fromRgba(LabelBackground));
        // Shrunk by one so the one-pixel border stays inside the label's rectangle.
        painter.drawRect(label.adjusted(0, 0, -1, -1));
        painter.drawText(label, Qt::AlignCenter, LabelText(i));
    }
}
