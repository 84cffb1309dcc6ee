// The balance heatmap: its steps, its wash of each player's catches, its legend.

#include "BalanceHeatmap.h"

#include "MapGeometry.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace
{

using TRange = std::optional<std::array<std::int64_t, 2>>;

// Counts laid on cells column by column, the first `split` of them player one's.
TTrapCounts Traps(const std::vector<std::int64_t> &counts, std::size_t split)
{
    TTrapCounts traps{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::size_t player = i < split ? 0 : 1;
        traps[player][i / MapRows][i % MapRows] = counts[i];
    }
    return traps;
}

// Quantile steps pool both players' counts: each step holds about a fifth of the counts
// above 0; a count that would end two steps moves the later one on to the next count, so
// counts of 1 to 5 are a step each however many cells are caught once. Past the largest
// count is the last step; a step no count is left for is empty.
TEST(HeatScale, StepsAreQuantilesOfBothPlayersCountsWithTiesMovedOn)
{
    const struct
    {
        const char *Name;
        std::vector<std::int64_t> Counts;
        std::vector<std::pair<std::int64_t, int>> Steps; ///< count, its step
        std::array<TRange, THeatScale::Steps> Ranges;
    } cases[] = {
        {"even",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {6, 3}, {8, 4}, {10, 5}},
         {TRange{{1, 2}}, TRange{{3, 4}}, TRange{{5, 6}}, TRange{{7, 8}}, TRange{{9, 10}}}},
        {"few rounds",
         {1, 1, 1, 1, 2, 2, 3, 4, 5},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
         {TRange{{1, 1}}, TRange{{2, 2}}, TRange{{3, 3}}, TRange{{4, 4}}, TRange{{5, 5}}}},
        {"crowded near the bottom, one far out",
         {1, 1, 1, 1, 2, 3, 5, 8, 100, 1000},
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {8, 4}, {9, 5}, {1000, 5}, {5000, 5}},
         {TRange{{1, 1}}, TRange{{2, 2}}, TRange{{3, 3}}, TRange{{4, 8}}, TRange{{9, 1000}}}},
        {"one and two",
         {1, 2},
         {{1, 1}, {2, 2}},
         {TRange{{1, 1}}, TRange{{2, 2}}, std::nullopt, std::nullopt, std::nullopt}},
        {"none", {}, {{0, 0}}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        for (const std::size_t split : {c.Counts.size(), c.Counts.size() / 2}) {
            const THeatScale scale(Traps(c.Counts, split));
            for (const auto &[count, step] : c.Steps)
                EXPECT_EQ(scale.Step(count), step) << count;
            for (int step = 1; step <= THeatScale::Steps; ++step)
                EXPECT_EQ(scale.Range(step), c.Ranges[std::size_t(step - 1)]) << step;
        }
    }
}

// Player one's catches wash a cell's left half in blue, player two's its right half in
// orange; a washed cell with an object is outlined, any other cell is not, and a cell with
// no catches is only dimmed.
TEST(HeatOverlay, WashesEachPlayersHalfAndOutlinesObjects)
{
    TTrapCounts traps{};
    traps[0][1][1] = 5;
    traps[1][2][1] = 5;
    traps[0][3][1] = 1;
    traps[1][3][1] = 9;
    traps[1][5][1] = 9;
    TMapGrid grid{};
    grid[3][1].ObjectIndex = 1;
    grid[4][1].ObjectIndex = 1;
    QImage field(FieldWidth, FieldHeight, QImage::Format_RGB32);
    field.fill(qRgb(128, 128, 128));
    QImage washed = field.copy();
    {
        QPainter painter(&washed);
        DrawHeatOverlay(painter, traps, THeatScale(traps), grid);
    }
    const auto pixel = [&](int col, int row, QPoint inCell) {
        return QColor(washed.pixel(col * CellSize + inCell.x(), row * CellSize + inCell.y()));
    };
    const QPoint left(10, 20), right(30, 20);
    const QColor dimmed = pixel(0, 0, left);
    EXPECT_LT(dimmed.value(), 128);
    EXPECT_EQ(dimmed.saturation(), 0);
    const auto isBlue = [](const QColor &c) { return c.blue() > c.red() + 40; };
    const auto isOrange = [](const QColor &c) { return c.red() > c.blue() + 40; };
    EXPECT_TRUE(isBlue(pixel(1, 1, left)));
    EXPECT_EQ(pixel(1, 1, right), dimmed);
    EXPECT_EQ(pixel(2, 1, left), dimmed);
    EXPECT_TRUE(isOrange(pixel(2, 1, right)));
    EXPECT_TRUE(isBlue(pixel(3, 1, left)));
    EXPECT_TRUE(isOrange(pixel(3, 1, right)));
    EXPECT_GT(pixel(5, 1, right).saturation(), pixel(2, 1, right).saturation()) << "9 is a deeper step than 5";
    for (const QPoint edge : {QPoint(1, 20), QPoint(20, 1), QPoint(38, 20), QPoint(20, 38)}) {
        EXPECT_GT(pixel(3, 1, edge).lightness(), 200) << edge.x() << "," << edge.y();
        EXPECT_LT(pixel(2, 1, edge).lightness(), 200) << "no object, no outline";
        EXPECT_EQ(pixel(4, 1, edge), dimmed) << "an object with no catches";
    }
}

// The legend shows both players' colour of every step that holds counts, and only those;
// with words or numbers only, the colours are the same.
TEST(HeatLegend, ShowsBothColoursOfEveryStepInUse)
{
    const TTrapCounts traps = Traps({1, 2}, 1);
    const THeatScale scale(traps);
    const auto swatchPixels = [](const QImage &legend, int player, int step) {
        QImage swatch(1, 1, QImage::Format_RGB32);
        swatch.fill(Qt::black);
        QPainter(&swatch).fillRect(swatch.rect(), HeatColor(player, step));
        int found = 0;
        for (int y = 0; y < legend.height(); ++y)
            for (int x = 0; x < legend.width(); ++x)
                found += legend.pixel(x, y) == swatch.pixel(0, 0) ? 1 : 0;
        return found;
    };
    for (const bool words : {true, false}) {
        SCOPED_TRACE(words);
        const QImage legend = DrawHeatLegend(scale, QStringLiteral("arena.Map"), words);
        EXPECT_EQ(legend.size(), HeatLegendSize);
        for (int step = 1; step <= THeatScale::Steps; ++step)
            for (int player = 0; player < 2; ++player)
                EXPECT_EQ(swatchPixels(legend, player, step) >= 20 * 20, scale.Range(step).has_value())
                    << "player " << player << ", step " << step;
    }
    EXPECT_NE(DrawHeatLegend(scale, QStringLiteral("arena.Map"), true),
              DrawHeatLegend(scale, QStringLiteral("arena.Map"), false));
}

} // namespace
