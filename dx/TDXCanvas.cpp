#include "TDXCanvas.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace
{

constexpr int DefaultFontPoints = 8;
// Enough for the labels and a few frame-rate texts; beyond it the cache starts over.
constexpr qsizetype MaxLayouts = 16;

int PointsToPixels(int points)
{
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

QFont DefaultFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(PointsToPixels(DefaultFontPoints));
    // Crisp text in exactly the font colour, as the bitmap faces of the original look.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool IsDirect32(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

TDXCanvas::TDXCanvas(QImage &target)
    : Font(DefaultFont()), FontColor(QGuiApplication::palette().color(QPalette::WindowText)), FTarget(target)
{
}

int TDXCanvas::FontSize() const
{
    // A font set from outside in points has no pixel size.
    if (Font.pixelSize() < 0)
        return static_cast<int>(std::lround(Font.pointSizeF()));
    return static_cast<int>(std::lround(Font.pixelSize() * 72.0 / 96.0));
}

void TDXCanvas::SetFontSize(int points)
{
    Font.setPixelSize(PointsToPixels(points));
}

void TDXCanvas::Acquire()
{
    ++FAcquireCount;
}

void TDXCanvas::Release()
{
    if (FAcquireCount == 0)
        return;
    if (--FAcquireCount == 0)
        FPainter.reset();
}

bool TDXCanvas::Acquired() const
{
    return FAcquireCount > 0;
}

void TDXCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (!Acquired())
        return;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const QRect frame(left, top, right - left, bottom - top);
    if (frame.isEmpty())
        return;
    if (BrushStyle != Qt::NoBrush)
        FillArea(frame, BrushColor, BrushStyle);
    const int w = std::max(1, PenWidth);
    const QColor pen = PenColor;
    FillArea(QRect(left, top, frame.width(), w), pen, Qt::SolidPattern);
    FillArea(QRect(left, bottom - w, frame.width(), w), pen, Qt::SolidPattern);
    FillArea(QRect(left, top, w, frame.height()), pen, Qt::SolidPattern);
    FillArea(QRect(right - w, top, w, frame.height()), pen, Qt::SolidPattern);
}

void TDXCanvas::TextOut(int x, int y, const QString &text)
{
    if (!Acquired())
        return;
    QPainter &painter = Painter();
    painter.setFont(Font);
    painter.setPen(FontColor);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawStaticText(QPoint(x, y), Layout(text));
}

// Laying text out is the dearest part of drawing it, and the same few texts come back
// frame after frame, so their layouts are kept until the font changes.
const QStaticText &TDXCanvas::Layout(const QString &text)
{
    if (FLayoutFont != Font) {
        FLayouts.clear();
        FLayoutFont = Font;
    }
    auto found = FLayouts.find(text);
    if (found == FLayouts.end()) {
        if (FLayouts.size() >= MaxLayouts)
            FLayouts.clear();
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.prepare(QTransform(), Font);
        found = FLayouts.insert(text, layout);
    }
    return *found;
}

// Solid fills of 32-bit images are written straight into the scan lines: the grid alone is
// 780 such bands per frame, and a painter per band would cost more than the whole field.
void TDXCanvas::FillArea(const QRect &area, const QColor &color, Qt::BrushStyle style)
{
    const QRect clipped = area.intersected(FTarget.rect());
    if (clipped.isEmpty())
        return;
    if (style != Qt::SolidPattern || !IsDirect32(FTarget.format()) || FPainter) {
        Painter().fillRect(clipped, QBrush(color, style));
        return;
    }
    const std::uint32_t pixel = color.rgba();
    auto *bits = FTarget.bits();
    const auto stride = FTarget.bytesPerLine();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(bits + y * stride);
        std::fill(line + clipped.left(), line + clipped.right() + 1, pixel);
    }
}

QPainter &TDXCanvas::Painter()
{
    if (!FPainter)
        FPainter.emplace(&FTarget);
    return *FPainter;
}
