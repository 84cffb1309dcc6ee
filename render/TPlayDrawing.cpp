#include "TPlayDrawing.h"

#include "CopyArea.h"
#include "FieldDrawing.h"

#include <algorithm>
#include <iterator>

namespace
{

// Positions in PlaySheets.
enum : int {
    TileSheet,
    BuildingSheet,
    BoxSheet,
    BlastSheet,
    BalloonSheet,
    ButtonSheet,
    SphereSheet,
    SphereBurstSheet,
    DialogSheet,
    BannerSheet,
    GoodsSheet,
    Player1Sheet,
    Player2Sheet
};
static_assert(PlaySheets[GoodsSheet] == "goods" && PlaySheets[Player2Sheet] == "player2");

// Sprites that stand on the same pixel row are drawn in this order, so a figure is in front
// of what lies at its feet, a sphere over its own figure, and player two in front of player
// one: each player has a layer for its figure and the one above for what covers it.
enum : int { ItemLayer = 1, ObjectLayer, ShadowLayer, BalloonLayer, PlayerLayer };
constexpr int LayersPerPlayer = 2;
constexpr int Layers = PlayerLayer + 2 * LayersPerPlayer;
// Blasts lie flat on the ground, under everything that stands; the dialog is over it all.
constexpr int FlatDepth = 0;
constexpr int DialogDepth = 1 << 24;

// Timing of the animations, in steps.
constexpr int ItemBlink = 15;
constexpr int BalloonSquash = 10;
constexpr int BalloonStages = 3;
constexpr int BalloonShadow = 3;
constexpr int SphereWobble = 15;
constexpr int BurstFrame = 8;
constexpr int BurstFrames = 5;
constexpr int WalkFrames = 4;
// The burst frames from which the figure stands in the puddle instead of floating.
constexpr int BurstLanded = 2;
// How far a figure floats above the ground inside its sphere, and inside the burst.
constexpr int SphereFloat = 4;
constexpr int BurstFloat = 6;

// The end dialog's layout: the banner row below the top edge, the buttons above the bottom
// edge with a gap between them, the figures beside the banner.
constexpr int BannerTop = 48;
constexpr int ButtonsBottom = 36;
constexpr int ButtonGap = 40;
constexpr int FigureGap = 16;

int FacingRow(TDirection facing)
{
    switch (facing) {
    case TDirection::Down:
        return 0;
    case TDirection::Left:
        return 1;
    case TDirection::Right:
        return 2;
    case TDirection::Up:
        return 3;
    }
    return 0;
}

int BlastPattern(TBlastPiece piece)
{
    switch (piece) {
    case TBlastPiece::Centre:
        return 0;
    case TBlastPiece::Vertical:
        return 1;
    case TBlastPiece::Horizontal:
        return 2;
    case TBlastPiece::EndUp:
        return 4;
    case TBlastPiece::EndDown:
        return 5;
    case TBlastPiece::EndLeft:
        return 6;
    case TBlastPiece::EndRight:
        return 7;
    }
    return 0;
}

// Each item's dark and glowing outline are neighbours on the sheet.
int FirstItemPattern(TItemKind kind)
{
    switch (kind) {
    case TItemKind::Water:
        return 0;
    case TItemKind::Flask:
        return 6;
    case TItemKind::Skate:
        return 8;
    }
    return 0;
}

QPoint CellPixel(TPlayCell cell)
{
    return {cell.Col * CellSize, cell.Row * CellSize};
}

// The top-left pixel of something moving from one cell to the next, `elapsed` steps into a
// move of `steps`.
QPoint Between(TPlayCell from, TPlayCell to, int elapsed, int steps)
{
    if (steps <= 0)
        return CellPixel(from);
    const int done = std::clamp(elapsed, 0, steps);
    const auto along = [&](int a, int b) { return a * CellSize + (b - a) * CellSize * done / steps; };
    return {along(from.Col, to.Col), along(from.Row, to.Row)};
}

} // namespace

TPlayDrawing::TPlayDrawing(const TDXImageList &images) : FImages(images)
{
    for (std::size_t i = 0; i < PlaySheets.size(); ++i)
        FSheets[i] = &images.Find(QString::fromLatin1(PlaySheets[i]));
}

QRegion TPlayDrawing::Draw(const TPlayRound &round, std::optional<TEndButton> lit, QImage &backBuffer)
{
    UpdateGround(round.Grid());
    CollectSprites(round, lit);
    const std::vector<TSprite> &sprites = FSprites;
    const QRegion area = Changed(sprites, backBuffer) & backBuffer.rect();
    CopyArea(backBuffer, FGround, area);
    for (const QRect &rect : area) {
        for (const TSprite &sprite : sprites)
            if (Area(sprite).intersects(rect))
                Sheet(sprite.Sheet).Draw(backBuffer, sprite.X, sprite.Y, sprite.Pattern, rect);
    }
    std::swap(FDrawn, FSprites);
    FDrawnSurfaceKey = backBuffer.cacheKey();
    return area;
}

QRect TPlayDrawing::DialogRect() const
{
    const QSize size = Sheet(DialogSheet).PatternRect(0).size();
    return {QPoint((FieldWidth - size.width()) / 2, (FieldHeight - size.height()) / 2), size};
}

QRect TPlayDrawing::ButtonRect(TEndButton button) const
{
    const QRect dialog = DialogRect();
    const QSize size = Sheet(ButtonSheet).PatternRect(0).size();
    const int left = dialog.center().x() + 1 - ButtonGap / 2 - size.width();
    const int x = button == TEndButton::Restart ? left : left + size.width() + ButtonGap;
    return {QPoint(x, dialog.bottom() + 1 - ButtonsBottom - size.height()), size};
}

std::optional<TEndButton> TPlayDrawing::ButtonAt(QPoint at) const
{
    for (const TEndButton button : {TEndButton::Restart, TEndButton::Close})
        if (ButtonRect(button).contains(at))
            return button;
    return std::nullopt;
}

// Into a list kept from frame to frame, so a frame allocates nothing once the lists have
// grown to the round's size.
void TPlayDrawing::CollectSprites(const TPlayRound &round, std::optional<TEndButton> lit)
{
    // The state is what the last step run left.
    const int now = std::max(round.Steps() - 1, 0);
    std::vector<TSprite> &sprites = FSprites;
    sprites.clear();
    AddObjects(round, now, sprites);
    AddBlasts(round, sprites);
    AddItems(round, now, sprites);
    AddBalloons(round, now, sprites);
    AddPlayers(round, now, sprites);
    if (round.End())
        AddEndDialog(*round.End(), lit, sprites);
    std::ranges::sort(sprites);
}

// A pushed object is already in its new cell on the grid; it is drawn on its way there.
void TPlayDrawing::AddObjects(const TPlayRound &round, int now, std::vector<TSprite> &out) const
{
    const TMapGrid &grid = round.Grid();
    for (int col = 0; col < MapCols; ++col) {
        for (int row = 0; row < MapRows; ++row) {
            const TMapCell &cell = grid[col][row];
            if (cell.ObjectIndex < 1)
                continue;
            QPoint at = CellPixel({col, row});
            for (const TSlide &slide : round.Slides())
                if (slide.To == TPlayCell{col, row})
                    at = Between(slide.From, slide.To, now - slide.Start, slide.Steps);
            const int sheet = ObjectSheetOf(cell) == TObjectSheet::Box ? BoxSheet : BuildingSheet;
            out.push_back(Standing(sheet, cell.ObjectIndex - 1, at, ObjectLayer));
        }
    }
}

void TPlayDrawing::AddBlasts(const TPlayRound &round, std::vector<TSprite> &out) const
{
    for (const TBlastCell &blast : round.Blasts())
        out.push_back(Placed(BlastSheet, BlastPattern(blast.Piece), CellPixel(blast.Cell), FlatDepth));
}

void TPlayDrawing::AddItems(const TPlayRound &round, int now, std::vector<TSprite> &out) const
{
    for (const TItem &item : round.Items()) {
        const int glow = (now - item.AppearedAt) / ItemBlink % 2;
        out.push_back(Standing(GoodsSheet, FirstItemPattern(item.Kind) + glow, CellPixel(item.Cell), ItemLayer));
    }
}

void TPlayDrawing::AddBalloons(const TPlayRound &round, int now, std::vector<TSprite> &out) const
{
    for (const TBalloon &balloon : round.Balloons()) {
        const QPoint at = CellPixel(balloon.Cell);
        const int stage = (now - balloon.DroppedAt) / BalloonSquash % BalloonStages;
        out.push_back(Standing(BalloonSheet, BalloonShadow, at, ShadowLayer));
        out.push_back(Standing(BalloonSheet, stage, at, BalloonLayer));
    }
}

// Each player is its own figure; a trapped one floats in its sphere, and once that bursts
// stands in the burst's frames, the last of them staying once the player is out.
void TPlayDrawing::AddPlayers(const TPlayRound &round, int now, std::vector<TSprite> &out) const
{
    for (int index = 0; index < 2; ++index) {
        const TPlayerState &player = round.Players()[std::size_t(index)];
        const int elapsed = now - player.WalkStart;
        const QPoint at = Between(player.From, player.To, elapsed, player.WalkSteps);
        const int layer = PlayerLayer + index * LayersPerPlayer;
        const int sheet = index == 0 ? Player1Sheet : Player2Sheet;
        const std::optional<TSprite> cover = Cover(player, now, at, layer + 1);
        if (!cover) {
            const int frame =
                player.Walking() ? std::clamp(elapsed * WalkFrames / player.WalkSteps, 0, WalkFrames - 1) : 0;
            out.push_back(Standing(sheet, FacingRow(player.Facing) * WalkFrames + frame, at, layer));
            continue;
        }
        TSprite figure = Standing(sheet, 0, at, layer);
        if (cover->Sheet == SphereSheet)
            figure.Y -= SphereFloat;
        else if (cover->Pattern < BurstLanded)
            figure.Y -= BurstFloat;
        out.push_back(figure);
        out.push_back(*cover);
    }
}

// What covers a trapped or knocked-out player's figure: its sphere, or the sphere's burst.
std::optional<TPlayDrawing::TSprite> TPlayDrawing::Cover(const TPlayerState &player, int now, QPoint at,
                                                         int layer) const
{
    if (player.PoppedAt) {
        const int frame = std::min((now - *player.PoppedAt) / BurstFrame, BurstFrames - 1);
        return Standing(SphereBurstSheet, frame, at, layer);
    }
    if (player.TrappedAt)
        return Standing(SphereSheet, (now - *player.TrappedAt) / SphereWobble % 2, at, layer);
    return std::nullopt;
}

// The winner's figure beside "胜利!!"; for a draw "失败!!" between both figures.
void TPlayDrawing::AddEndDialog(const TRoundEnd &end, std::optional<TEndButton> lit, std::vector<TSprite> &out) const
{
    const QRect dialog = DialogRect();
    int depth = DialogDepth;
    out.push_back(Placed(DialogSheet, 0, dialog.topLeft(), depth++));

    const QSize banner = Sheet(BannerSheet).PatternRect(0).size();
    const int figureWidth = Sheet(Player1Sheet).PatternRect(0).width();
    const int figures = end.Winner ? 1 : 2;
    const int rowWidth = banner.width() + figures * (figureWidth + FigureGap);
    QPoint at(dialog.center().x() + 1 - rowWidth / 2, dialog.top() + BannerTop);
    // The figures stand on the banner's bottom row.
    const auto addFigure = [&](int player) {
        const int sheet = player == 0 ? Player1Sheet : Player2Sheet;
        const int y = at.y() + banner.height() - Sheet(sheet).PatternRect(0).height();
        out.push_back(Placed(sheet, 0, {at.x(), y}, depth++));
        at.rx() += figureWidth + FigureGap;
    };
    addFigure(end.Winner.value_or(0));
    out.push_back(Placed(BannerSheet, end.Winner ? 0 : 1, at, depth++));
    at.rx() += banner.width() + FigureGap;
    if (!end.Winner)
        addFigure(1);

    const int restart = lit == TEndButton::Restart ? 1 : 0;
    const int close = lit == TEndButton::Close ? 3 : 2;
    out.push_back(Placed(ButtonSheet, restart, ButtonRect(TEndButton::Restart).topLeft(), depth++));
    out.push_back(Placed(ButtonSheet, close, ButtonRect(TEndButton::Close).topLeft(), depth++));
}

// Standing as the editor draws buildings: raised by the sheet's lift, so its foot is the
// cell's bottom edge, and centred across the cell.
TPlayDrawing::TSprite TPlayDrawing::Standing(int sheet, int pattern, QPoint cell, int layer) const
{
    const TPictureCollectionItem &item = Sheet(sheet);
    const int x = cell.x() + (CellSize - item.PatternRect(pattern).width()) / 2;
    const int bottom = cell.y() + CellSize;
    return {bottom * Layers + layer, x, cell.y() - SheetLift(item), sheet, pattern};
}

TPlayDrawing::TSprite TPlayDrawing::Placed(int sheet, int pattern, QPoint at, int depth) const
{
    return {depth, at.x(), at.y(), sheet, pattern};
}

QRect TPlayDrawing::Area(const TSprite &sprite) const
{
    return {QPoint(sprite.X, sprite.Y), Sheet(sprite.Sheet).PatternRect(sprite.Pattern).size()};
}

// The ground never changes during a round; a new grid's is drawn once, by the editor's own
// field drawing with the objects left out, and the next frame is drawn whole on it.
void TPlayDrawing::UpdateGround(const TMapGrid &grid)
{
    TGrounds grounds{};
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            grounds[std::size_t(col * MapRows + row)] = grid[col][row].GroundIndex;
    if (FGroundFrom == grounds)
        return;
    TMapDocument ground;
    for (int col = 0; col < MapCols; ++col)
        for (int row = 0; row < MapRows; ++row)
            ground.FMap[col][row].GroundIndex = grid[col][row].GroundIndex;
    FGround = RenderField(ground, FImages, TFieldOptions{.Grid = false, .Players = false});
    FGroundFrom = grounds;
    FDrawnSurfaceKey = 0;
}

// What differs between two sorted lists of sprites is where a sprite came, went, moved or
// changed its pattern; everything drawn over those places is drawn again there.
QRegion TPlayDrawing::Changed(const std::vector<TSprite> &sprites, const QImage &backBuffer)
{
    if (FDrawnSurfaceKey == 0 || backBuffer.cacheKey() != FDrawnSurfaceKey)
        return QRegion(backBuffer.rect());
    FDiffering.clear();
    std::ranges::set_symmetric_difference(FDrawn, sprites, std::back_inserter(FDiffering));
    QRegion area;
    for (const TSprite &sprite : FDiffering)
        area += Area(sprite);
    return area;
}
