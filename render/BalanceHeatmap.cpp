#include "BalanceHeatmap.h"

#include "MapGeometry.h"

#include <QLinearGradient>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{
constexpr int BandHeight = 56;
constexpr int Margin = 8;
constexpr int ScaleWidth = 240;
constexpr int ScaleHeight = 14;
constexpr int HeatAlpha = 210;
constexpr int DimAlpha = 140; // the field dimmed under the heat, so box colours do not read as heat

std::int64_t Largest(const TCellCounts &counts)
{
    std::int64_t largest = 0;
    for (const auto &column : counts)
        largest = std::max(largest, *std::max_element(column.begin(), column.end()));
    return largest;
}

void DrawScale(QPainter &painter, QPoint at, std::int64_t largest)
{
    const QRect bar(at, QSize(ScaleWidth, ScaleHeight));
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (const double stop : {0.0, 0.5, 1.0})
        gradient.setColorAt(stop, HeatColor(std::max(stop, 0.01)));
    painter.fillRect(bar, Qt::black);
    painter.fillRect(bar, gradient);
    painter.setPen(Qt::white);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(painter.font());
    const int textY = bar.bottom() + metrics.ascent() + 2;
    painter.drawText(bar.left(), textY, u"few (1)"_s);
    const QString many = u"many (%1)"_s.arg(largest);
    painter.drawText(bar.right() - metrics.horizontalAdvance(many), textY, many);
}
} // namespace

QColor HeatColor(double share)
{
    const double t = std::clamp(share, 0.0, 1.0);
    return QColor::fromHsvF(static_cast<float>(1.0 / 6 * (1 - t)), static_cast<float>(0.35 + 0.65 * t),
                            static_cast<float>(1 - 0.3 * t), HeatAlpha / 255.0f);
}

void DrawHeatOverlay(QPainter &painter, const TCellCounts &counts)
{
    const std::int64_t largest = Largest(counts);
    painter.fillRect(0, 0, FieldWidth, FieldHeight, QColor(0, 0, 0, DimAlpha));
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            if (counts[col][row] > 0)
                painter.fillRect(col * CellSize, row * CellSize, CellSize, CellSize,
                                 HeatColor(static_cast<double>(counts[col][row]) / largest));
}

QImage BalanceHeatmap(const QImage &field, const TCellCounts &counts, const QString &title)
{
    QImage picture(field.width(), field.height() + BandHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, 0, field);
    DrawHeatOverlay(painter, counts);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(painter.font());
    painter.drawText(Margin, field.height() + Margin + metrics.ascent(), title);
    DrawScale(painter, QPoint(field.width() - ScaleWidth - Margin, field.height() + Margin), Largest(counts));
    return picture;
}
