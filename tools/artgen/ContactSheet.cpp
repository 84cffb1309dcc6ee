/*
 * Builds one labelled overview image from a list of catalog pictures so each can be judged by eye.
 * Flow draws every picture and looks up its sheet entry by name. It then enlarges the picture with
 * Exploded, which splits it into separate patterns, and places the result left to right, wrapping
 * rows and reporting the total height. ContactSheet must call Flow first, since the sheet's height
 * is only known afterwards; it then paints each label with its image underneath.
 */
#include "ContactSheet.h"

#include "SheetTable.h"

#include <QPainter>

#include <algorithm>

namespace
{

constexpr int SheetWidth = 1120;
constexpr int Margin = 16;
constexpr int LabelHeight = 22;
constexpr int Gap = 4;         // between the enlarged patterns of one sheet
constexpr int MinColumn = 230; // room for the longest label

// A linear search that returns the first table entry whose name matches, or nullptr when none
// does; callers take null to mean the picture has no pattern grid.
const TSheetInfo *SheetNamed(const QString &name)
{
    for (const TSheetInfo &info : SheetTable)
        if (name == QLatin1String(info.Name.data(), qsizetype(info.Name.size())))
            return &info;
    return nullptr;
}

// The sheet enlarged `scale` times, its patterns separated by a gap so each can be judged.
QImage Exploded(const QImage &picture, const TSheetInfo *info, int scale)
{
    // With no entry, or a pattern size of zero or less, the whole picture counts as one pattern.
    const int w = info && info->PatternWidth > 0 ? info->PatternWidth : picture.width();
    const int h = info && info->PatternHeight > 0 ? info->PatternHeight : picture.height();
    // Integer division, so a partial pattern at the right or bottom edge is dropped.
    const int columns = picture.width() / w;
    const int rows = picture.height() / h;
    // One Gap is subtracted because the last column and row have none after them. For a 160 x 80
    // picture of 40 x 40 patterns at scale 2, this gives 4 columns and 2 rows, so the image is
    // 4*84-4 = 332 by 2*84-4 = 164.
    QImage out(columns * (w * scale + Gap) - Gap, rows * (h * scale + Gap) - Gap, QImage::Format_RGB32);
    // The backdrop that shows through the gaps and through any transparent pixel drawn over it.
    out.fill(QColor(45, 45, 52));
    QPainter p(&out);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Qt's default scaling ignores aspect ratio and uses fast sampling, so every source
            // pixel becomes a sharp scale x scale block.
            const QImage pattern = picture.copy(c * w, r * h, w, h).scaled(w * scale, h * scale);
            p.drawImage(c * (w * scale + Gap), r * (h * scale + Gap), pattern);
        }
    return out;
}

QString LabelOf(const TArtPicture &art, const QImage &picture, const TSheetInfo *info)
{
    QString label = QStringLiteral("%1  %2x%3").arg(art.Name).arg(picture.width()).arg(picture.height());
    if (info)
        label += QStringLiteral("  pattern %1x%2%3")
                     .arg(info->PatternWidth)
                     .arg(info->PatternHeight)
                     .arg(info->Transparent ? QStringLiteral("  keyed") : QString());
    return label;
}

struct TPlaced
{
    QImage Image;
    QString Label;
    QPoint At;
};

// Left to right, wrapping into a new row when the next picture would not fit.
std::vector<TPlaced> Flow(const std::vector<TArtPicture> &pictures, int &height)
{
    std::vector<TPlaced> placed;
    int x = Margin;
    int y = Margin;
    int rowHeight = 0;
    for (const TArtPicture &art : pictures) {
        const QImage picture = art.Draw();
        const TSheetInfo *info = SheetNamed(art.Name);
        // Kept with its alpha, so a transparent icon shows on the sheet's background.
        const QImage shown = Exploded(picture.convertToFormat(QImage::Format_ARGB32), info, art.ContactScale);
        const int width = std::max(shown.width(), MinColumn);
        // A row wraps only when it already holds something, so an item wider than the sheet still
        // gets a row of its own. With 230-wide items, x runs 16, 278, 540, 802, which is four per
        // row before 1064+230 passes 1104.
        if (x > Margin && x + width > SheetWidth - Margin) {
            x = Margin;
            y += rowHeight + Margin;
            rowHeight = 0;
        }
        placed.push_back({shown, LabelOf(art, picture, info), QPoint(x, y)});
        x += width + 2 * Margin;
        // The row height includes the label band above each image.
        rowHeight = std::max(rowHeight, shown.height() + LabelHeight);
    }
    height = y + rowHeight + Margin;
    return placed;
}

} // namespace

QImage ContactSheet(const std::vector<TArtPicture> &pictures)
{
    int height = 0;
    const std::vector<TPlaced> placed = Flow(pictures, height);
    // The width is fixed, so anything reaching past SheetWidth is cut off at the right.
    QImage sheet(SheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(28, 28, 33));
    QPainter p(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(QColor(220, 220, 228));
    for (const TPlaced &item : placed) {
        // The label's baseline sits 14 pixels into the LabelHeight band, and the image starts just
        // below that band.
        p.drawText(item.At + QPoint(0, 14), item.Label);
        p.drawImage(item.At + QPoint(0, LabelHeight), item.Image);
    }
    return sheet;
}
