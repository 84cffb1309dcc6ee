#include "TFrameOverlay.h"

#include "FieldDrawing.h"
#include "MapGeometry.h"

#include <QFontMetrics>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A two-pixel line down the middle column or along the middle row: the field has an odd
// number of each, so the axis runs through the middle of a cell.
constexpr int AxisX = FieldWidth / 2 - 1;
constexpr int AxisY = FieldHeight / 2 - 1;
constexpr int AxisWidth = 2;
constexpr int DashLength = 6;
constexpr int DashPeriod = 10;
constexpr int ModeTextMargin = 2;

bool VerticalAxis(TSymmetry axis)
{
    return axis != TSymmetry::TopBottom;
}

bool HorizontalAxis(TSymmetry axis)
{
    return axis != TSymmetry::LeftRight;
}

void DrawAxis(QImage &surface, TSymmetry axis)
{
    for (int along = 0; along < std::max(FieldWidth, FieldHeight); ++along) {
        if (along % DashPeriod >= DashLength)
            continue;
        for (int across = 0; across < AxisWidth; ++across) {
            if (VerticalAxis(axis) && along < FieldHeight)
                surface.setPixel(AxisX + across, along, ModeColor);
            if (HorizontalAxis(axis) && along < FieldWidth)
                surface.setPixel(along, AxisY + across, ModeColor);
        }
    }
}

QRegion AxisArea(TSymmetry axis)
{
    QRegion area;
    if (VerticalAxis(axis))
        area += QRect(AxisX, 0, AxisWidth, FieldHeight);
    if (HorizontalAxis(axis))
        area += QRect(0, AxisY, FieldWidth, AxisWidth);
    return area;
}

// The text's box at the field's top-right corner; the face may draw a pixel or two past its
// advance, which the margin covers.
QRect ModeTextBox(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 2 * ModeTextMargin, metrics.height() + 2 * ModeTextMargin);
    return QRect(QPoint(FieldWidth - size.width(), 0), size);
}

// The canvas keeps its settings from frame to frame and the player labels take its font
// colour, so the mode text leaves every setting as it found it.
void DrawModeText(TDXCanvas &canvas, const QString &text)
{
    const QRect box = ModeTextBox(canvas.Font, text);
    const QColor pen = canvas.PenColor, brush = canvas.BrushColor, fontColor = canvas.FontColor;
    const int penWidth = canvas.PenWidth;
    const Qt::BrushStyle brushStyle = canvas.BrushStyle;
    canvas.Acquire();
    canvas.PenColor = Qt::black;
    canvas.PenWidth = 1;
    canvas.BrushColor = Qt::black;
    canvas.BrushStyle = Qt::SolidPattern;
    canvas.Rectangle(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    canvas.FontColor = QColor::fromRgb(ModeColor);
    canvas.TextOut(box.left() + ModeTextMargin, box.top() + ModeTextMargin, text);
    canvas.Release();
    canvas.PenColor = pen;
    canvas.PenWidth = penWidth;
    canvas.BrushColor = brush;
    canvas.BrushStyle = brushStyle;
    canvas.FontColor = fontColor;
}

// The frame-rate text is 12 pt (16 pixels) high at (0, 0): no glyph of it reaches this far
// down, whatever the face.
constexpr int FrameRateBand = 64;

void DrawFrameRate(TDXCanvas &canvas, int frameRate)
{
    canvas.Acquire();
    canvas.BrushStyle = Qt::NoBrush;
    canvas.FontColor = Qt::red;
    canvas.SetFontSize(12);
    canvas.TextOut(0, 0, u"FPS: "_s + QString::number(frameRate));
    canvas.Release();
}

QRect CellRect(QPoint cell)
{
    return QRect(cell * CellSize, QSize(CellSize, CellSize));
}

// Just inside the two pixels of the selection frame, so a selected problem cell shows both.
QRect OutlineRect(QPoint cell)
{
    return CellRect(cell).adjusted(2, 2, -2, -2);
}

// A two-pixel frame on the outermost pixels of `rect`.
void DrawFrame(TDXCanvas &canvas, const QRect &rect, const QColor &color)
{
    canvas.Acquire();
    canvas.BrushStyle = Qt::NoBrush;
    canvas.PenColor = color;
    canvas.PenWidth = 2;
    canvas.Rectangle(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    canvas.Release();
}

} // namespace

void TFrameOverlay::Draw(QImage &surface, TDXCanvas &canvas, const TDXImageList &images) const
{
    if (MirrorAxis)
        DrawAxis(surface, *MirrorAxis);
    if (!ModeText.isEmpty())
        DrawModeText(canvas, ModeText);
    if (FrameRate)
        DrawFrameRate(canvas, *FrameRate);
    for (const QPoint cell : Outlined)
        DrawFrame(canvas, OutlineRect(cell), QColor::fromRgb(ProblemOutlineColor));
    if (!PreviewSheet.isEmpty()) {
        const TPictureCollectionItem &sheet = images.Find(PreviewSheet);
        for (const QPoint at : PreviewAt)
            sheet.Draw(surface, at.x(), at.y() - SheetLift(sheet), PreviewPattern);
    }
    DrawFrame(canvas, CellRect(SelectedCell), Qt::red);
    images.Find(u"cursor"_s).Draw(surface, Pointer.x(), Pointer.y(), 0);
}

QRegion TFrameOverlay::Area(const TDXImageList &images) const
{
    QRegion area;
    if (MirrorAxis)
        area += AxisArea(*MirrorAxis);
    if (!ModeText.isEmpty())
        area += ModeTextBox(Font, ModeText);
    if (FrameRate)
        area += QRect(0, 0, FieldWidth, FrameRateBand);
    for (const QPoint cell : Outlined)
        area += OutlineRect(cell);
    if (!PreviewSheet.isEmpty()) {
        const TPictureCollectionItem &sheet = images.Find(PreviewSheet);
        const QSize pattern = sheet.PatternRect(PreviewPattern).size();
        for (const QPoint at : PreviewAt)
            area += QRect(QPoint(at.x(), at.y() - SheetLift(sheet)), pattern);
    }
    area += CellRect(SelectedCell);
    area += QRect(Pointer, images.Find(u"cursor"_s).PatternRect(0).size());
    return area;
}
