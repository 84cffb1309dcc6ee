/*
 * Turns two players' per-cell trap counts into one picture: the field dimmed and washed cell by
 * cell in each player's colour, with a legend beside it. BalanceHeatmap builds a single THeatScale
 * and hands it to both DrawHeatOverlay and DrawHeatLegend, so each colour on the field matches a
 * legend row, and both take their colours from HeatColor.
 */
#include "BalanceHeatmap.h"

#include "MapGeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{
constexpr int HeatAlpha = 215;
constexpr int ObjectHeatAlpha = 175; // lighter over a building or box, which shows through
constexpr int DimAlpha = 120;        // the field dimmed, so the ground's own colours do not read as heat
const QColor Outline(255, 255, 255, 230);
const QColor LegendFace(16, 34, 96);
const QColor LegendEdge(120, 160, 230);
const QColor LegendTitle(255, 231, 82);
// The players' colours in the game: player one's blue, player two's orange.
constexpr std::array<float, 2> PlayerHues{215.0f / 360, 24.0f / 360};

constexpr int LegendMargin = 10;
constexpr int SwatchWidth = 24;
constexpr int SwatchGap = 4;
// The counts column starts right of both swatch columns: 10 + 2 * (24 + 4) = 66 pixels, the same
// left edge the third column head gets.
constexpr int CountsLeft = LegendMargin + 2 * (SwatchWidth + SwatchGap);
constexpr int SwatchHeight = 22;
constexpr int RowHeight = 28;

QFont LegendFont(int pixelSize, bool bold = false)
{
    QFont font(u"WenQuanYi Zen Hei"_s);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Draws `text` with its top at `y` (the baseline one ascent lower), cutting its middle to an
// ellipsis when it is wider than the legend less both margins, 128 pixels.
void DrawLine(QPainter &painter, int y, const QString &text, const QFont &font, const QColor &color)
{
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetrics metrics(font);
    const QString fitted = metrics.elidedText(text, Qt::ElideMiddle, HeatLegendSize.width() - 2 * LegendMargin);
    painter.drawText(LegendMargin, y + metrics.ascent(), fitted);
}

// One number when a step holds a single count, so {3, 3} gives 3; otherwise both ends joined by a
// dash, so {3, 7} gives 3–7.
QString RangeText(const std::array<std::int64_t, 2> &range)
{
    if (range[0] == range[1])
        return QString::number(range[0]);
    return u"%1–%2"_s.arg(range[0]).arg(range[1]);
}
} // namespace

// Each step ends at the count that many cells' worth of the sorted counts reach; where a
// count shared by many cells would end two steps, the later one moves on to the next count.
THeatScale::THeatScale(const TTrapCounts &traps)
{
    std::vector<std::int64_t> counts;
    for (const TCellCounts &player : traps)
        for (const auto &column : player)
            std::ranges::copy_if(column, std::back_inserter(counts), [](std::int64_t count) { return count > 0; });
    // With no count above 0, every highest stays 0, so Range finds each step empty and the legend
    // shows no rows.
    if (counts.empty())
        return;
    std::ranges::sort(counts);
    const auto cells = static_cast<std::int64_t>(counts.size());
    std::int64_t previous = 0;
    for (int step = 1; step <= Steps; ++step) {
        // Index ceil(cells * step / Steps) - 1. With the 10 sorted counts 1,1,1,1,1,1,1,2,5,9, the
        // indices 1,3,5,7,9 pick 1,1,1,2,9. The repeated 1s push step 2 up to 2, step 3 to 5 and
        // step 4 to 9. Step 5 finds nothing above 9 and stays 9, giving {1,2,5,9,9}.
        std::int64_t highest = counts[std::size_t((cells * step + Steps - 1) / Steps - 1)];
        if (highest <= previous) {
            const auto next = std::ranges::upper_bound(counts, previous);
            highest = next == counts.end() ? previous : *next;
        }
        FHighest[std::size_t(step - 1)] = highest;
        previous = highest;
    }
}

int THeatScale::Step(std::int64_t count) const
{
    if (count <= 0)
        return 0;
    // Takes the first step whose highest reaches `count`. With {1,2,5,9,9}, a count of 3 gives
    // step 3, and a count above every highest falls into the last step.
    const auto step = std::ranges::lower_bound(FHighest, count);
    return step == FHighest.end() ? Steps : int(step - FHighest.begin()) + 1;
}

std::optional<std::array<std::int64_t, 2>> THeatScale::Range(int step) const
{
    // A step starts one past the previous step's highest. With {1,2,5,9,9}, step 5 runs from 10 to
    // 9 and is therefore empty.
    const std::int64_t lowest = step == 1 ? 1 : FHighest[std::size_t(step - 2)] + 1;
    const std::int64_t highest = FHighest[std::size_t(step - 1)];
    if (highest < lowest)
        return std::nullopt;
    return std::array{lowest, highest};
}

QColor HeatColor(int player, int step)
{
    // t runs from 0 at step 1 to 1 at step Steps, taking saturation from 0.45 up to 1 and value
    // from 1 down to 0.55; steps out of range clamp to the end colours.
    const float t = float(std::clamp(step, 1, THeatScale::Steps) - 1) / (THeatScale::Steps - 1);
    return QColor::fromHsvF(PlayerHues[std::size_t(player)], 0.45f + 0.55f * t, 1.0f - 0.45f * t, HeatAlpha / 255.0f);
}

void DrawHeatOverlay(QPainter &painter, const TTrapCounts &traps, const THeatScale &scale, const TMapGrid &grid)
{
    painter.fillRect(0, 0, FieldWidth, FieldHeight, QColor(0, 0, 0, DimAlpha));
    constexpr int Half = CellSize / 2;
    painter.setBrush(Qt::NoBrush);
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row) {
            const bool object = grid[col][row].ObjectIndex != 0;
            bool washed = false;
            for (int player = 0; player < 2; ++player) {
                const int step = scale.Step(traps[std::size_t(player)][col][row]);
                if (step == 0)
                    continue;
                QColor color = HeatColor(player, step);
                if (object)
                    color.setAlpha(ObjectHeatAlpha);
                // Player 0 washes the cell's left half and player 1 the right half, each Half
                // pixels wide.
                painter.fillRect(col * CellSize + player * Half, row * CellSize, Half, CellSize, color);
                washed = true;
            }
            // Only object cells that received some wash are outlined; an object where nobody was
            // caught is left as drawn.
            if (object && washed) {
                painter.setPen(Outline);
                painter.drawRect(col * CellSize + 1, row * CellSize + 1, CellSize - 3, CellSize - 3);
            }
        }
}

QImage DrawHeatLegend(const THeatScale &scale, const QString &title, bool words)
{
    QImage legend(HeatLegendSize, QImage::Format_RGB32);
    legend.fill(LegendFace);
    QPainter painter(&legend);
    painter.setPen(LegendEdge);
    painter.drawRect(legend.rect().adjusted(0, 0, -1, -1));
    int y = LegendMargin;
    if (words) {
        DrawLine(painter, y, title, LegendFont(15, true), LegendTitle);
        y += 22;
        for (const QString &line : {u"玩家被困的次数"_s, u"格子左半：玩家一"_s, u"格子右半：玩家二"_s}) {
            DrawLine(painter, y, line, LegendFont(12), Qt::white);
            y += 17;
        }
        y += 6;
    }
    const QFont small = LegendFont(12);
    painter.setFont(small);
    painter.setPen(Qt::white);
    const QStringList heads = words ? QStringList{u"一"_s, u"二"_s, u"次数"_s} : QStringList{u"1"_s, u"2"_s};
    for (int column = 0; column < heads.size(); ++column) {
        const int left = LegendMargin + column * (SwatchWidth + SwatchGap);
        painter.drawText(QRect(left, y, column < 2 ? SwatchWidth : 60, 16), column < 2 ? Qt::AlignHCenter : 0,
                         heads[column]);
    }
    y += 18;
    const auto label = [&](const QString &text) {
        DrawLine(painter, y, text, small, Qt::white);
        y += 18;
    };
    if (words)
        label(u"少"_s);
    for (int step = 1; step <= THeatScale::Steps; ++step) {
        const std::optional<std::array<std::int64_t, 2>> range = scale.Range(step);
        if (!range)
            continue;
        for (int player = 0; player < 2; ++player) {
            const QRect swatch(LegendMargin + player * (SwatchWidth + SwatchGap), y, SwatchWidth, SwatchHeight);
            // HeatColor is translucent, so black goes under it first; otherwise the swatch would
            // mix with the legend's blue face.
            painter.fillRect(swatch, Qt::black);
            painter.fillRect(swatch, HeatColor(player, step));
        }
        painter.setFont(small);
        painter.setPen(Qt::white);
        painter.drawText(QRect(CountsLeft, y, HeatLegendSize.width() - CountsLeft - 4, SwatchHeight), Qt::AlignVCenter,
                         RangeText(*range));
        y += RowHeight;
    }
    if (words)
        label(u"多"_s);
    return legend;
}

QImage BalanceHeatmap(const QImage &field, const TTrapCounts &traps, const TMapGrid &grid, const QString &title,
                      bool words)
{
    // The picture is as wide as field and legend together and as tall as the taller of the two;
    // the black fill shows below whichever is shorter.
    QImage picture(field.width() + HeatLegendSize.width(), std::max(field.height(), HeatLegendSize.height()),
                   QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, 0, field);
    const THeatScale scale(traps);
    DrawHeatOverlay(painter, traps, scale, grid);
    painter.drawImage(field.width(), 0, DrawHeatLegend(scale, title, words));
    return picture;
}
