/*
 * Paints a map document's field cell by cell into an image. Each cell gets its ground pattern,
 * then any object from the box or building sheet raised to stand on the cell's bottom edge, then
 * an optional grid frame. The two player markers go on top last. Sheets are looked up once per
 * call, and RenderField supplies a fresh black image and its canvas.
 */
#include "FieldDrawing.h"

#include "MapGeometry.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A player start comes from the file as any 32-bit value; beyond this distance a marker is
// off the field anyway, and keeping it here leaves room for the +40 of its frame.
constexpr int FarOutside = 1 << 20;

void OutlineCell(TDXCanvas &canvas, int x, int y)
{
    canvas.BrushStyle = Qt::NoBrush;
    canvas.PenColor = Qt::blue;
    canvas.PenWidth = 1;
    canvas.Rectangle(x, y, x + CellSize, y + CellSize);
}

void DrawPlayerMarker(TDXCanvas &canvas, const TPlayerStart &start, int player)
{
    // Clamping keeps the x + CellSize drawn by OutlineCell from overflowing int; a start of
    // 2,000,000,000 draws at 1,048,576, still off the field.
    const int x = std::clamp<int>(start.X, -FarOutside, FarOutside);
    const int y = std::clamp<int>(start.Y, -FarOutside, FarOutside);
    canvas.Acquire();
    OutlineCell(canvas, x, y);
    static const QString labels[] = {u"玩家(1)"_s, u"玩家(2)"_s};
    // `player` indexes the two labels, so it must be 0 or 1.
    canvas.TextOut(x, y, labels[player]);
    canvas.Release();
}

} // namespace

int SheetLift(const TPictureCollectionItem &sheet)
{
    // A 60-pixel-tall pattern is lifted 20 pixels; a pattern 40 pixels tall or shorter is not
    // lifted at all.
    return sheet.PatternHeight > CellSize ? sheet.PatternHeight - CellSize : 0;
}

void DrawField(const TMapDocument &document, const TDXImageList &images, TDXCanvas &canvas, QImage &backBuffer,
               const TFieldOptions &options)
{
    const auto sheet = [&images](int page) -> const TPictureCollectionItem & {
        return images.Find(QString::fromLatin1(PageSheetName(page)));
    };
    const TPictureCollectionItem &tile = sheet(GroundPage);
    const TPictureCollectionItem &building = sheet(BuildingPage);
    const TPictureCollectionItem &box = sheet(BoxPage);
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            const TMapCell &cell = document.FMap[col][row];
            const int x = col * CellSize;
            const int y = row * CellSize;
            // Index 0 leaves the ground undrawn; other indices are 1-based, so the pattern drawn
            // is index - 1.
            if (cell.GroundIndex > 0)
                tile.Draw(backBuffer, x, y, cell.GroundIndex - 1);
            if (cell.ObjectIndex >= 1) {
                const auto &objects = ObjectSheetOf(cell) == TObjectSheet::Box ? box : building;
                objects.Draw(backBuffer, x, y - SheetLift(objects), cell.ObjectIndex - 1);
            }
            if (options.Grid) {
                // Each grid frame is drawn between its own Acquire and Release on the canvas.
                canvas.Acquire();
                OutlineCell(canvas, x, y);
                canvas.Release();
            }
        }
    }
    if (options.Players) {
        for (int player = 0; player < 2; ++player)
            DrawPlayerMarker(canvas, document.FPlayers[player], player);
    }
}

QImage RenderField(const TMapDocument &document, const TDXImageList &images, const TFieldOptions &options)
{
    QImage field(FieldWidth, FieldHeight, QImage::Format_RGB32);
    field.fill(Qt::black);
    TDXCanvas canvas(field);
    DrawField(document, images, canvas, field, options);
    return field;
}
