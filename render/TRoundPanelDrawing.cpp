/*
 * Draws the round panel. The constructor cuts the two heads and three item sprites out of their
 * sheets once: the key colour becomes transparent and each sprite is trimmed to its opaque pixels.
 * It then draws the starting state. Show reduces the round to what the panel tells, which is whole
 * seconds and three counts per player, and redraws only when that differs from the last state
 * drawn. Draw starts from a fresh copy of the background each time, clears slots 0 to 4 to their
 * face colour, and writes the time, heads, names and counts. PlainBackground is static and uses no
 * instance state.
 */
#include "TRoundPanelDrawing.h"

#include "KeyedPicture.h"
#include "TDXImageList.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace
{

constexpr int SlotCount = 8;
constexpr int PlayerSlots = 2; ///< the head, then the items
// How much of the top of a standing figure is its head.
constexpr int HeadRows = 36;
// The goods patterns of a water drop (range), a potion flask (balloons), a roller skate.
constexpr std::array<int, 3> ItemPatterns{0, 6, 8};
const QColor Caption(255, 231, 82);
const QColor Shadow(8, 24, 74);

// TColor holds red in its lowest byte and blue in its third, so 0x00FF0000 becomes qRgb(0, 0,
// 255).
QRgb KeyOf(const TPictureCollectionItem &sheet)
{
    const TColor key = sheet.TransparentColor;
    return qRgb(int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF));
}

// The pattern with its key made transparent, cut to the rows given and then to what is not
// transparent.
QImage Sprite(const TPictureCollectionItem &sheet, int pattern, int rows)
{
    // Rows past `rows` are cut before trimming, so a head keeps only the figure's top HeadRows
    // rows.
    QRect rect = sheet.PatternRect(pattern);
    rect.setHeight(std::min(rect.height(), rows));
    const QImage keyed = KeyedOut(sheet.Picture.copy(rect), KeyOf(sheet));
    QRect used;
    // The union of one-pixel rects grows to the bounding box of every non-transparent pixel, so
    // drawing centres the visible figure rather than its pattern cell; when every pixel is keyed,
    // `used` stays null and copy returns the whole keyed image.
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x)
            if (qAlpha(keyed.pixel(x, y)) != 0)
                used |= QRect(x, y, 1, 1);
    return keyed.copy(used);
}

// Scaled pixel for pixel, so every pixel shown is one of the sprite's own colours.
void DrawFitted(QPainter &p, const QImage &sprite, const QRect &box)
{
    // A 20x30 sprite in a 30x27 box scales to 18x27 and is centred in the box.
    const QSize size = sprite.size().scaled(box.size(), Qt::KeepAspectRatio);
    const QRect target(box.center() - QPoint(size.width() / 2, size.height() / 2), size);
    p.drawImage(target, sprite.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

struct TWords
{
    int PixelSize;
    QColor Color;
    Qt::Alignment Align = Qt::AlignCenter;
};

void DrawText(QPainter &p, const QRect &box, const QString &text, const TWords &words, TRoundPanelDrawing::TText style)
{
    // Sharp turns antialiasing off. The shadow is drawn first, one pixel down and right, so the
    // text lies over it.
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(words.PixelSize);
    font.setBold(true);
    if (style == TRoundPanelDrawing::TText::Sharp)
        font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(Shadow);
    p.drawText(box.translated(1, 1), words.Align, text);
    p.setPen(words.Color);
    p.drawText(box, words.Align, text);
}

QRect Interior(const QRect &slot)
{
    // Shrinks by two pixels on each side, leaving the slot's bevel untouched.
    return slot.adjusted(2, 2, -2, -2);
}

QString MinutesSeconds(int seconds)
{
    // 125 seconds gives "2:05"; minutes are not capped at 59.
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The colour of a slot's face on `background`, its little square aside.
QRgb Face(const QImage &background)
{
    // Slot 0 is (10, 46, 128, 29), so this samples pixel (133, 60).
    return background.pixel(TRoundPanelDrawing::Slot(0).right() - 4, TRoundPanelDrawing::Slot(0).center().y());
}

} // namespace

QRect TRoundPanelDrawing::Slot(int index)
{
    // Slots are 29 high and start 35 apart; slot 7 ends at row 319, inside the panel's 330.
    return {10, 46 + index * 35, 128, 29};
}

TRoundPanelDrawing::TRoundPanelDrawing(const QImage &background, const TDXImageList &images, TText text)
    : FBackground(background.convertToFormat(QImage::Format_RGB32)), FText(text)
{
    FHeads = {Sprite(images.Find(QStringLiteral("player1")), 0, HeadRows),
              Sprite(images.Find(QStringLiteral("player2")), 0, HeadRows)};
    const TPictureCollectionItem &goods = images.Find(QStringLiteral("goods"));
    for (std::size_t i = 0; i < ItemPatterns.size(); ++i)
        FItems[i] = Sprite(goods, ItemPatterns[i], goods.PatternHeight);
    // FTold is still empty here, so this call always draws, and Image is never empty after
    // construction.
    Show(0, {TPlayerState{}, TPlayerState{}});
}

QImage TRoundPanelDrawing::PlainBackground(const QImage &backdrop)
{
    // The face colour is sampled from the backdrop's panel, and whole slots are filled, bevels
    // included.
    const QImage panel = backdrop.copy(Area).convertToFormat(QImage::Format_RGB32);
    QImage plain(Area.size(), QImage::Format_RGB32);
    plain.fill(Shadow);
    QPainter p(&plain);
    for (int slot = 0; slot < SlotCount; ++slot)
        p.fillRect(Slot(slot), QColor::fromRgb(Face(panel)));
    return plain;
}

bool TRoundPanelDrawing::Show(int steps, const std::array<TPlayerState, 2> &players)
{
    // Seconds truncate. Counts go range, capacity, skates, the same order as FItems.
    TTold told{.Seconds = steps / StepsPerSecond};
    for (std::size_t player = 0; player < players.size(); ++player) {
        const TPlayerState &state = players[player];
        told.Counts[player] = {state.Range, state.Capacity, state.Skates};
    }
    if (FTold == told)
        return false;
    FTold = told;
    Draw(told);
    return true;
}

// Each slot told something is cleared to its own face first, the little square included.
void TRoundPanelDrawing::Draw(const TTold &told)
{
    // Only slots 0 to 4 are cleared, so slots 5 to 7 show the background unchanged.
    FImage = FBackground.copy();
    QPainter p(&FImage);
    const QColor face = Face(FBackground);
    for (int slot = 0; slot <= 2 * PlayerSlots; ++slot)
        p.fillRect(Interior(Slot(slot)), face);
    DrawText(p, Interior(Slot(0)), MinutesSeconds(told.Seconds), {18, Caption}, FText);
    const QString names[] = {QStringLiteral("玩家一"), QStringLiteral("玩家二")};
    for (int player = 0; player < 2; ++player) {
        const QRect head = Interior(Slot(1 + player * PlayerSlots));
        DrawFitted(p, FHeads[std::size_t(player)], QRect(head.left() + 4, head.top(), 30, head.height()));
        DrawText(p, head.adjusted(38, 0, 0, 0), names[player], {14, Qt::white, Qt::AlignLeft | Qt::AlignVCenter},
                 FText);
        const QRect items = Interior(Slot(2 + player * PlayerSlots));
        for (std::size_t item = 0; item < FItems.size(); ++item) {
            // Three 40-pixel cells from 2 pixels in take 120 of the interior's 124 pixels; each
            // sprite fits its cell's left 20 pixels and its count starts 22 in.
            const QRect cell(items.left() + 2 + int(item) * 40, items.top(), 40, items.height());
            DrawFitted(p, FItems[item], QRect(cell.left(), cell.top() + 1, 20, cell.height() - 2));
            DrawText(p, cell.adjusted(22, 0, 0, 0), QString::number(told.Counts[std::size_t(player)][item]),
                     {15, Qt::white, Qt::AlignLeft | Qt::AlignVCenter}, FText);
        }
    }
}
