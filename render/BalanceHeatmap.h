#pragma once

#include "RoundResults.h"
#include "TMapDocument.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

/// Where each start's player was caught: [0] the first start's, [1] the second's.
using TTrapCounts = std::array<TCellCounts, 2>;

/// The few steps a heatmap tells its counts in, shared by both players so their colours
/// compare. The steps are quantiles of the counts above 0: each holds about as many cells as
/// the next, so the many cells caught once or twice stand apart from each other and from
/// the few caught most. A count many cells share never spans two steps: the step after it
/// starts at the next count.
class THeatScale
{
public:
    static constexpr int Steps = 5;

    explicit THeatScale(const TTrapCounts &traps);

    /// 0 for a count of 0, else 1 ... Steps.
    int Step(std::int64_t count) const;
    /// The lowest and highest count of `step` (1 ... Steps); empty when no count falls in it.
    std::optional<std::array<std::int64_t, 2>> Range(int step) const;

private:
    std::array<std::int64_t, Steps> FHighest{}; ///< the highest count of each step
};

/// The colour of `step` (1 ... Steps) for `player` (0 or 1), in that player's colour in the
/// game: light for few, deep for many; see-through, so the ground shows beneath.
QColor HeatColor(int player, int step);

/// Over the field drawn at the painter's origin (40 pixels a cell), dimmed: each cell where a
/// player was caught washed in the colour of its step, the left half for the first start's
/// player, the right half for the second's. Over a cell holding an object of `grid` the wash
/// is lighter and the cell outlined, so its building or box reads through the heat.
void DrawHeatOverlay(QPainter &painter, const TTrapCounts &traps, const THeatScale &scale, const TMapGrid &grid);

inline constexpr QSize HeatLegendSize{148, 330};

/// The legend: `title`, then for each step its two colours and the counts it stands for,
/// from few (少) to many (多). With `words` false it holds numbers only, for a system with no
/// Chinese font. Text is drawn with Qt Gui's fonts, so a QGuiApplication must exist.
QImage DrawHeatLegend(const THeatScale &scale, const QString &title, bool words);

/// The field with its heat, and the legend beside it.
QImage BalanceHeatmap(const QImage &field, const TTrapCounts &traps, const TMapGrid &grid, const QString &title,
                      bool words);
