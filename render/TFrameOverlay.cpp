#include "TFrameOverlay.h"

#include "FieldDrawing.h"
#include "MapGeometry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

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

void DrawSelectionFrame(TDXCanvas &canvas, QPoint cell)
{
    const int left = cell.x() * CellSize;
    const int top = cell.y() * CellSize;
    canvas.Acquire();
    canvas.BrushStyle = Qt::NoBrush;
    canvas.PenColor = Qt::red;
    canvas.PenWidth = 2;
    canvas.Rectangle(left, top, left + CellSize, top + CellSize);
    canvas.Release();
}

} // namespace

void TFrameOverlay::Draw(QImage &surface, TDXCanvas &canvas, const TDXImageList &images) const
{
    if (FrameRate)
        DrawFrameRate(canvas, *FrameRate);
    if (!PreviewSheet.isEmpty()) {
        const TPictureCollectionItem &sheet = images.Find(PreviewSheet);
        for (const QPoint at : PreviewAt)
            sheet.Draw(surface, at.x(), at.y() - SheetLift(sheet), PreviewPattern);
    }
    DrawSelectionFrame(canvas, SelectedCell);
    images.Find(u"cursor"_s).Draw(surface, Pointer.x(), Pointer.y(), 0);
}

QRegion TFrameOverlay::Area(const TDXImageList &images) const
{
    QRegion area;
    if (FrameRate)
        area += QRect(0, 0, FieldWidth, FrameRateBand);
    if (!PreviewSheet.isEmpty()) {
        const TPictureCollectionItem &sheet = images.Find(PreviewSheet);
        const QSize pattern = sheet.PatternRect(PreviewPattern).size();
        for (const QPoint at : PreviewAt)
            area += QRect(QPoint(at.x(), at.y() - SheetLift(sheet)), pattern);
    }
    area += QRect(SelectedCell * CellSize, QSize(CellSize, CellSize));
    area += QRect(Pointer, images.Find(u"cursor"_s).PatternRect(0).size());
    return area;
}
