// A play-test round drawn on the field: every sprite from its sheet, at its place, in its
// order, and frames drawn incrementally the same as frames drawn whole.

#include "SheetPixels.h"
#include "TPlayDrawing.h"

#include "FieldDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

/// A black back buffer of the play window's size, as a new window's is.
QImage BackBuffer()
{
    QImage buffer(FieldWidth, FieldHeight, QImage::Format_RGB32);
    buffer.fill(Qt::black);
    return buffer;
}

/// Key changes by the step that takes them.
using TScript = std::multimap<int, TKeyChange>;

TKeyChange Press(int player, TPlayKey key)
{
    return {player, key, true};
}
TKeyChange Release(int player, TPlayKey key)
{
    return {player, key, false};
}

class PlayDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Images = TDXImageList::FromSheetTable(PlaySheets);
        Images->Prepare(QImage::Format_RGB32);
    }
    static void TearDownTestSuite() { Images.reset(); }

    static const TPictureCollectionItem &Sheet(const char *name) { return Images->Find(QString::fromLatin1(name)); }

    void SetUp() override
    {
        Map.FillGround(1, 5);
        Map.SetPlayerStart(0, 2, 2);
        Map.SetPlayerStart(1, 12, 10);
    }

    /// Runs the round up to `steps` steps in all, taking the script's changes at their steps.
    static void Run(TPlayRound &round, const TScript &script, int steps)
    {
        while (round.Steps() < steps && !round.End()) {
            std::vector<TKeyChange> changes;
            const auto [first, last] = script.equal_range(round.Steps());
            for (auto it = first; it != last; ++it)
                changes.push_back(it->second);
            round.Step(changes);
        }
    }

    /// A fresh drawing of the round, with nothing drawn before.
    QImage Frame(const TPlayRound &round, std::optional<TEndButton> lit = std::nullopt)
    {
        TPlayDrawing drawing(*Images);
        drawing.Draw(round, lit, Surface);
        return Surface.copy();
    }

    /// Where a sprite of `sheet` stands on cell pixel `cell`: centred, on the bottom edge.
    static QPoint Standing(const TPictureCollectionItem &sheet, QPoint cell)
    {
        return cell + QPoint((CellSize - sheet.PatternRect(0).width()) / 2, -SheetLift(sheet));
    }

    static void ExpectSprite(const QImage &frame, const char *sheet, int pattern, QPoint at,
                             const std::function<bool(QPoint)> &skip = {})
    {
        const auto drawn = CompareSprite(frame, Sheet(sheet), pattern, at, frame.rect(), std::nullopt, skip);
        EXPECT_GT(drawn.Opaque, 0) << sheet << " " << pattern;
        EXPECT_EQ(drawn.Mismatches, 0) << sheet << " " << pattern << " at " << at.x() << ", " << at.y();
    }

    /// An item lying on its cell: the pattern of its kind, dark and glowing by turns. Only
    /// its upper part is looked at, where an object on the cell below cannot stand in front,
    /// and only with no player near; false when not looked at.
    static bool ExpectItem(const QImage &frame, const TPlayRound &round, const TItem &item)
    {
        const auto near = [&](TPlayCell cell) {
            return std::abs(cell.Col - item.Cell.Col) + std::abs(cell.Row - item.Cell.Row) <= 2;
        };
        if (std::ranges::any_of(round.Players(), [&](const TPlayerState &p) { return near(p.From) || near(p.To); }))
            return false;
        const int first[] = {0, 6, 8}; // a water drop, a potion flask, a roller skate
        const int pattern = first[int(item.Kind)] + (round.Steps() - 1 - item.AppearedAt) / 15 % 2;
        const QPoint at = Standing(Sheet("goods"), {item.Cell.Col * CellSize, item.Cell.Row * CellSize});
        const auto drawn = CompareSprite(frame, Sheet("goods"), pattern, at, QRect(at, QSize(CellSize, 24)));
        EXPECT_GT(drawn.Opaque, 0);
        EXPECT_EQ(drawn.Mismatches, 0) << "item at " << item.Cell.Col << ", " << item.Cell.Row;
        return true;
    }

    static inline std::unique_ptr<TDXImageList> Images;
    TMapDocument Map;
    QImage Surface = BackBuffer();
};

// Before the first step, away from the two figures, the frame is the editor's field.
TEST_F(PlayDrawing, UntouchedRoundIsTheEditorsFieldWithTheFiguresAtTheStarts)
{
    Map.PlaceBuilding(4, 4, 2);
    Map.PlaceBox(5, 4, 1);
    Map.PlaceBuilding(2, 3, 4); // stands in front of player one's feet
    Map.PlaceGround(9, 9, 3);
    const TPlayRound round(Map, 1);
    const QImage frame = Frame(round);
    const QImage field = RenderField(Map, *Images, TFieldOptions{.Grid = false, .Players = false});

    const QPoint one = Standing(Sheet("player1"), {80, 80});
    const QPoint two = Standing(Sheet("player2"), {480, 400});
    const QRect figures[] = {QRect(one, Sheet("player1").PatternRect(0).size()),
                             QRect(two, Sheet("player2").PatternRect(0).size())};
    int differ = 0;
    for (int y = 0; y < FieldHeight; ++y)
        for (int x = 0; x < FieldWidth; ++x)
            if (!figures[0].contains(x, y) && !figures[1].contains(x, y) && frame.pixel(x, y) != field.pixel(x, y))
                ++differ;
    EXPECT_EQ(differ, 0);

    const QRect building(80, 120 - SheetLift(Sheet("building")), 40, 56);
    ExpectSprite(frame, "player1", 0, one, [&](QPoint p) { return building.contains(p); });
    ExpectSprite(frame, "building", 3, building.topLeft());
    ExpectSprite(frame, "player2", 0, two);
}

struct WalkCase
{
    const char *Name;
    TPlayKey Key;
    int FacingRow; ///< of the sheet: down, left, right, up
    QPoint Step;   ///< the cell offset walked
};

// Player one walks from (6, 6) and is drawn `steps` steps into the walk of 16.
TEST_F(PlayDrawing, WalkingFigureIsTheFacingRowsFrameAtTheInterpolatedPlace)
{
    const WalkCase cases[] = {
        {"down", TPlayKey::Down, 0, {0, 1}},
        {"left", TPlayKey::Left, 1, {-1, 0}},
        {"right", TPlayKey::Right, 2, {1, 0}},
        {"up", TPlayKey::Up, 3, {0, -1}},
    };
    Map.SetPlayerStart(0, 6, 6);
    for (const WalkCase &c : cases) {
        for (const int steps : {0, 3, 4, 9, 15}) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(steps));
            TPlayRound round(Map, 1);
            Run(round, {{0, Press(0, c.Key)}}, steps + 1);
            ASSERT_EQ(round.Players()[0].WalkSteps, 16);
            const QPoint at = QPoint(240, 240) + c.Step * (CellSize * steps / 16);
            ExpectSprite(Frame(round), "player1", c.FacingRow * 4 + steps * 4 / 16, Standing(Sheet("player1"), at));
        }
    }
}

// A figure is in front of what stands higher on the field and behind what stands lower.
TEST_F(PlayDrawing, WhatStandsLowerIsDrawnLater)
{
    Map.SetPlayerStart(0, 6, 6);
    Map.PlaceBuilding(6, 5, 1); // its foot is behind the figure's head
    Map.PlaceBuilding(6, 7, 3); // its top is in front of the figure's feet
    const TPlayRound round(Map, 1);
    const QImage frame = Frame(round);
    const QPoint figure = Standing(Sheet("player1"), {240, 240});
    const QRect front(240, 280 - SheetLift(Sheet("building")), 40, 56);
    ExpectSprite(frame, "player1", 0, figure, [&](QPoint p) { return front.contains(p); });
    ExpectSprite(frame, "building", 2, front.topLeft());
}

// Player one drops a balloon on (2, 2) and walks three cells right, out of its reach.
TEST_F(PlayDrawing, BalloonSquashesOverItsShadowThenBlastPiecesPointTheirArmsWay)
{
    const TScript script = {
        {0, Press(0, TPlayKey::Bomb)}, {0, Press(0, TPlayKey::Right)}, {40, Release(0, TPlayKey::Right)}};
    const auto &boom = Sheet("boom");
    const QPoint at = Standing(boom, {80, 80});
    int shadowShown = 0;
    for (const int steps : {17, 25, 31, 179}) {
        SCOPED_TRACE(steps);
        TPlayRound round(Map, 1);
        Run(round, script, steps);
        ASSERT_EQ(round.Balloons().size(), 1u);
        const QImage frame = Frame(round);
        const int stage = (steps - 1) / 10 % 3;
        const QPoint walked(80 + std::min(CellSize * (steps - 1) / 16, 3 * CellSize), 80);
        const QRect figure(Standing(Sheet("player1"), walked), QSize(48, 56));
        const auto behindFigure = [&](QPoint p) { return figure.contains(p); };
        ExpectSprite(frame, "boom", stage, at, behindFigure);
        const auto underBalloon = [&](QPoint p) {
            return behindFigure(p) || !IsKeyPixel(boom, boom.Picture.pixel(p - at + boom.PatternRect(stage).topLeft()));
        };
        const auto shadow = CompareSprite(frame, boom, 3, at, frame.rect(), std::nullopt, underBalloon);
        EXPECT_EQ(shadow.Mismatches, 0);
        shadowShown += shadow.Opaque;
    }
    EXPECT_GT(shadowShown, 0) << "the shadow shows beside the balloon";

    TPlayRound round(Map, 1);
    Run(round, script, 181);
    ASSERT_TRUE(round.Balloons().empty());
    const QImage frame = Frame(round);
    const struct
    {
        QPoint Cell;
        int Pattern;
    } pieces[] = {{{80, 80}, 0}, {{80, 40}, 4}, {{80, 120}, 5}, {{40, 80}, 6}, {{120, 80}, 7}};
    for (const auto &piece : pieces)
        ExpectSprite(frame, "boob", piece.Pattern, piece.Cell);
}

// A player stays on its balloon: trapped at 180, the sphere bursts at 360, out at 400. Each
// player is its own figure under the sphere and the burst, floating while the sphere holds.
TEST_F(PlayDrawing, TrappedPlayerIsItsOwnFigureInItsSphereThenItsBurst)
{
    const struct
    {
        int Player;
        int Steps;
        const char *Cover;
        int Pattern;
        int Float;
    } cases[] = {{0, 181, "dead", 0, 4},  {0, 196, "dead", 1, 4},  {0, 211, "dead", 0, 4}, {0, 361, "death", 0, 6},
                 {0, 377, "death", 2, 0}, {0, 400, "death", 4, 0}, {1, 181, "dead", 0, 4}, {1, 196, "dead", 1, 4},
                 {1, 369, "death", 1, 6}, {1, 377, "death", 2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << c.Player + 1 << " at step " << c.Steps);
        TPlayRound round(Map, 1);
        Run(round, {{0, Press(c.Player, TPlayKey::Bomb)}}, c.Steps);
        const TPlayCell start = round.Players()[std::size_t(c.Player)].From;
        const QPoint cell(start.Col * CellSize, start.Row * CellSize);
        const QImage frame = Frame(round);
        const TPictureCollectionItem &cover = Sheet(c.Cover);
        const QPoint coverAt = Standing(cover, cell);
        ExpectSprite(frame, c.Cover, c.Pattern, coverAt);
        const auto covered = [&](QPoint p) {
            const QPoint in = p - coverAt;
            const QRect pattern = cover.PatternRect(c.Pattern);
            return QRect(QPoint(), pattern.size()).contains(in) &&
                   !IsKeyPixel(cover, cover.Picture.pixel(in + pattern.topLeft()));
        };
        const char *figure = c.Player == 0 ? "player1" : "player2";
        ExpectSprite(frame, figure, 0, Standing(Sheet(figure), cell) - QPoint(0, c.Float), covered);
    }
}

struct EndCase
{
    const char *Name;
    TScript Script;
    /// The banner row: sheet, pattern, top-left.
    std::vector<std::tuple<const char *, int, QPoint>> Row;
};

// The dialog centred on the field; the banner row on it; the buttons lit as asked.
TEST_F(PlayDrawing, EndDialogShowsTheOutcomeAndTheButtons)
{
    const EndCase cases[] = {
        {"player two wins", {{0, Press(0, TPlayKey::Bomb)}}, {{"player2", 0, {153, 190}}, {"flag", 0, {217, 178}}}},
        {"draw",
         {{0, Press(0, TPlayKey::Bomb)}, {0, Press(1, TPlayKey::Bomb)}},
         {{"player1", 0, {121, 191}}, {"flag", 1, {185, 178}}, {"player2", 0, {431, 190}}}},
    };
    const std::optional<TEndButton> lits[] = {std::nullopt, TEndButton::Restart, TEndButton::Close};
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TPlayRound round(Map, 1);
        Run(round, c.Script, 1000);
        ASSERT_TRUE(round.End());
        TPlayDrawing drawing(*Images);
        const QRect dialog = drawing.DialogRect();
        EXPECT_EQ(dialog, QRect(74, 130, 452, 259));
        const QRect restart = drawing.ButtonRect(TEndButton::Restart);
        const QRect close = drawing.ButtonRect(TEndButton::Close);
        EXPECT_TRUE(dialog.contains(restart) && dialog.contains(close) && !restart.intersects(close));
        for (const std::optional<TEndButton> lit : lits) {
            drawing.Draw(round, lit, Surface);
            const QImage &frame = Surface;
            ExpectSprite(frame, "dialog", 0, dialog.topLeft(), [&](QPoint p) { return p.y() >= 178; });
            for (const auto &[sheet, pattern, at] : c.Row)
                ExpectSprite(frame, sheet, pattern, at);
            ExpectSprite(frame, "button", lit == TEndButton::Restart ? 1 : 0, restart.topLeft());
            ExpectSprite(frame, "button", lit == TEndButton::Close ? 3 : 2, close.topLeft());
        }
        EXPECT_EQ(drawing.ButtonAt(restart.center()), TEndButton::Restart);
        EXPECT_EQ(drawing.ButtonAt(close.center()), TEndButton::Close);
        EXPECT_EQ(drawing.ButtonAt(restart.topLeft() - QPoint(1, 0)), std::nullopt);
    }
}

// Drawn after every step, each frame must equal the same state drawn on a fresh buffer:
// whatever the incremental drawing skips is unchanged indeed.
TEST_F(PlayDrawing, FramesDrawnStepByStepEqualFramesDrawnWhole)
{
    // Player one pushes the box at (4, 2) twice, drops a balloon and walks off, then stays
    // on its third; player two blasts three boxes for items from a cell out of reach.
    Map.PlaceBox(4, 2, 1);
    for (const QPoint box : {QPoint(11, 10), QPoint(13, 10), QPoint(12, 9)})
        Map.PlaceBox(box.x(), box.y(), 2);
    Map.PlaceBuilding(7, 3, 5);
    const TScript script = {
        {0, Press(0, TPlayKey::Right)}, {60, Release(0, TPlayKey::Right)}, {70, Press(0, TPlayKey::Bomb)},
        {70, Press(0, TPlayKey::Left)}, {120, Release(0, TPlayKey::Left)}, {300, Press(0, TPlayKey::Bomb)},
        {0, Press(1, TPlayKey::Bomb)},  {0, Press(1, TPlayKey::Down)},     {40, Release(1, TPlayKey::Down)},
    };
    TPlayRound round(Map, 3);
    TPlayDrawing drawing(*Images);
    TPlayDrawing fresh(*Images);
    QImage whole = BackBuffer();
    int redrawn = 0;
    std::set<std::string> seen;
    int itemsLookedAt = 0;
    while (round.Steps() < 900 && !round.End()) {
        Run(round, script, round.Steps() + 1);
        for (const auto &[what, shows] :
             {std::pair("blast", !round.Blasts().empty()), std::pair("item", !round.Items().empty()),
              std::pair("slide", !round.Slides().empty()),
              std::pair("sphere", round.Players()[0].TrappedAt || round.Players()[1].TrappedAt)})
            if (shows)
                seen.insert(what);
        redrawn += (drawing.Draw(round, std::nullopt, Surface) != QRegion(Surface.rect()));
        whole.fill(Qt::black); // written by someone else: drawn whole
        fresh.Draw(round, std::nullopt, whole);
        ASSERT_EQ(Surface, whole) << "step " << round.Steps();
        for (const TItem &item : round.Items())
            itemsLookedAt += ExpectItem(Surface, round, item);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"blast", "item", "slide", "sphere"}))
        << "the round shows every kind of sprite";
    EXPECT_GT(itemsLookedAt, 0);
    EXPECT_GT(redrawn, 100) << "frames after the first redraw only what changed";
    EXPECT_TRUE(drawing.Draw(round, std::nullopt, Surface).isEmpty()) << "an unchanged state draws nothing";
    Surface.fill(Qt::black);
    EXPECT_EQ(drawing.Draw(round, std::nullopt, Surface), QRegion(Surface.rect()))
        << "a back buffer someone else wrote is drawn whole";
}

} // namespace
