// Editing and examining cells with the mouse on the drawing surface.

#include "EditorFixture.h"

#include "MapFile.h"

#include <QCursor>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <functional>
#include <optional>

namespace
{

using MouseTest = EditorTest;

// Positions are floored to whole pixels (display scaling brings fractions), then divided by
// 40 truncating toward zero; a press outside 15 x 13 cells does nothing at all. Positions
// outside the surface come only while the left button holds the mouse, so every row is
// taken during one held press, with the right button pressing.
TEST_F(MouseTest, PositionsSnapToCellsAndOnlyPressesInsideTheGridAct)
{
    const struct
    {
        QPointF at;
        QPoint mouse;
        QPoint hover;
        std::optional<QPoint> cell;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, QPoint(0, 0)},
        {{135, 210}, {135, 210}, {120, 200}, QPoint(3, 5)},
        {{39.5, 0}, {39, 0}, {0, 0}, QPoint(0, 0)},
        {{79.75, 39.5}, {79, 39}, {40, 0}, QPoint(1, 0)},
        {{599, 519}, {599, 519}, {560, 480}, QPoint(14, 12)},
        {{599.5, 519.5}, {599, 519}, {560, 480}, QPoint(14, 12)},
        {{599.9, 519.9}, {599, 519}, {560, 480}, QPoint(14, 12)},
        {{600, 100}, {600, 100}, {600, 80}, std::nullopt},
        {{100, 520}, {100, 520}, {80, 520}, std::nullopt},
        {{-20, -20}, {-20, -20}, {0, 0}, QPoint(0, 0)},
        {{-0.5, 10}, {-1, 10}, {0, 0}, QPoint(0, 0)},
        {{-40, 10}, {-40, 10}, {-40, 0}, std::nullopt},
        {{-39.5, 10}, {-40, 10}, {-40, 0}, std::nullopt},
        {{10, -41}, {10, -41}, {0, -40}, std::nullopt},
    };
    ClickTool(QStringLiteral("tile_2"));
    SendMouse(QEvent::MouseButtonPress, QPointF(300, 300), Qt::LeftButton, Qt::LeftButton);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        Form->N2->trigger();
        const QStringList listed = StatusLines();
        const QPoint selected = Form->SelectedCell();

        SendMouse(QEvent::MouseMove, c.at, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(Form->MousePos(), c.mouse);
        EXPECT_EQ(Form->HoverPos(), c.hover);
        SendMouse(QEvent::MouseButtonPress, c.at, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        SendMouse(QEvent::MouseButtonRelease, c.at, Qt::RightButton, Qt::LeftButton);

        if (c.cell) {
            EXPECT_EQ(Form->SelectedCell(), *c.cell);
            EXPECT_EQ(Cell(c.cell->x(), c.cell->y()).GroundIndex, 2);
            EXPECT_EQ(StatusLines(), StatusOf(2, 0, 0, 0));
        } else {
            EXPECT_EQ(Form->Document(), TMapDocument{});
            EXPECT_EQ(Form->SelectedCell(), selected);
            EXPECT_EQ(StatusLines(), listed);
        }
    }
    SendMouse(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::NoButton);
}

TEST_F(MouseTest, EveryButtonPressesAlike)
{
    ClickTool(QStringLiteral("box_1"));
    const struct
    {
        Qt::MouseButton button;
        QPoint cell;
    } cases[] = {{Qt::LeftButton, {1, 1}}, {Qt::RightButton, {2, 2}}, {Qt::MiddleButton, {3, 3}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.cell.x() * 40 + 5, c.cell.y() * 40 + 5, c.button);
        EXPECT_EQ(Cell(c.cell.x(), c.cell.y()), (TMapCell{0, 1, 1, 1, {0, 0}}));
        EXPECT_EQ(Form->SelectedCell(), c.cell);
        EXPECT_EQ(StatusLines(), StatusOf(0, 1, 1, 1));
    }
}

// Through the window system: once a press lands on the surface, moves and presses outside it
// still reach it, relative to its corner.
TEST_F(MouseTest, HeldButtonKeepsTheSurfaceReceivingOutsideIt)
{
    QWindow *window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    ClickTool(QStringLiteral("tile_2"));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, InWindow(10, 10));
    ASSERT_EQ(StatusLines(), StatusOf(2, 0, 0, 0));
    const TMapDocument pressedOnce = Form->Document();

    // Over the panel, right of the surface: column 16.
    QTest::mouseMove(window, InWindow(650, 100));
    EXPECT_EQ(Form->MousePos(), QPoint(650, 100));
    EXPECT_EQ(Form->HoverPos(), QPoint(640, 80));
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, InWindow(650, 100));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, InWindow(650, 100));
    EXPECT_EQ(Form->Document(), pressedOnce);
    EXPECT_EQ(Form->SelectedCell(), QPoint(0, 0));

    // Left of the surface, over the backdrop's border: truncates into column 0.
    QTest::mouseMove(window, InWindow(-15, 95));
    EXPECT_EQ(Form->MousePos(), QPoint(-15, 95));
    EXPECT_EQ(Form->HoverPos(), QPoint(0, 80));
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, InWindow(-15, 95));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, InWindow(-15, 95));
    EXPECT_EQ(Form->SelectedCell(), QPoint(0, 2));
    EXPECT_EQ(Cell(0, 2).GroundIndex, 2);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, InWindow(-15, 95));
}

// Only the left button keeps the mouse. With another button held after a press on the
// surface, what happens outside it is not the surface's: no moves, no presses; back over it,
// moves arrive again.
TEST_F(MouseTest, OtherButtonsHeldDoNotKeepTheMouse)
{
    QWindow *window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    ClickTool(QStringLiteral("tile_2"));
    for (const Qt::MouseButton held : {Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(held);
        Form->N2->trigger();
        QTest::mousePress(window, held, Qt::NoModifier, InWindow(10, 10));
        ASSERT_EQ(Cell(0, 0).GroundIndex, 2);
        Form->N2->trigger();

        QTest::mouseMove(window, InWindow(650, 100));
        EXPECT_EQ(Form->MousePos(), QPoint(10, 10));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, InWindow(-15, 95));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, InWindow(-15, 95));
        EXPECT_EQ(Form->MousePos(), QPoint(10, 10));
        EXPECT_EQ(Form->Document(), TMapDocument{}) << "a press beside the surface is not the surface's";

        QTest::mouseMove(window, InWindow(300, 250));
        EXPECT_EQ(Form->MousePos(), QPoint(300, 250));
        QTest::mouseRelease(window, held, Qt::NoModifier, InWindow(300, 250));
    }
}

/// Scrolls the field one way or another while the pointer rests.
struct ScrollCase
{
    const char *Name;
    std::function<void(TFormMapEdit &)> Scroll;
};

// The field moves under a resting pointer: the hover cell, the pointer sprite's place and
// the cell a press hits stay together.
TEST_F(MouseTest, ScrollingRereadsThePointer)
{
    const ScrollCase cases[] = {
        {"wheel",
         [](TFormMapEdit &form) {
             // Where a turn over the surface ends up: the surface leaves it to the scroll box.
             QWidget *viewport = form.ScrollBox1->viewport();
             const QPointF at = viewport->mapFromGlobal(QPointF(QCursor::pos()));
             QWheelEvent wheel(at, QPointF(QCursor::pos()), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(viewport, &wheel);
         }},
        {"down key", [](TFormMapEdit &form) { QTest::keyClick(form.ScrollBox1, Qt::Key_Down); }},
        {"vertical bar",
         [](TFormMapEdit &form) {
             form.ScrollBox1->verticalScrollBar()->setValue(form.ScrollBox1->verticalScrollBar()->maximum());
         }},
        {"horizontal bar",
         [](TFormMapEdit &form) {
             form.ScrollBox1->horizontalScrollBar()->setValue(form.ScrollBox1->horizontalScrollBar()->maximum());
         }},
    };
    ClickTool(QStringLiteral("tile_2"));
    for (const ScrollCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Form->ScrollBox1->horizontalScrollBar()->setValue(0);
        Form->ScrollBox1->verticalScrollBar()->setValue(0);
        QCursor::setPos(Form->DXDraw->mapToGlobal(QPoint(300, 150)));
        QTest::mouseMove(Form->windowHandle(), InWindow(300, 150));
        ASSERT_EQ(Form->MousePos(), QPoint(300, 150));

        c.Scroll(*Form);
        const QPoint under = Form->DXDraw->mapFromGlobal(QCursor::pos());
        ASSERT_NE(under, QPoint(300, 150)) << "the field scrolled";
        EXPECT_EQ(Form->MousePos(), under);
        EXPECT_EQ(Form->HoverPos(), QPoint(under.x() / 40 * 40, under.y() / 40 * 40));
        EXPECT_NE(Form->HoverPos(), QPoint(280, 120));

        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, Qt::NoModifier, Form->mapFromGlobal(QCursor::pos()));
        EXPECT_EQ(Form->SelectedCell() * 40, Form->HoverPos()) << "the press hits the hovered cell";
    }
}

// Scrolling under a pointer that rests elsewhere (here over the panel) moves nothing.
TEST_F(MouseTest, ScrollingWithThePointerOffTheSurfaceKeepsTheHover)
{
    QTest::mouseMove(Form->windowHandle(), InWindow(555, 150));
    QCursor::setPos(Form->Panel1->mapToGlobal(QPoint(60, 400)));
    QApplication::processEvents();
    Form->ScrollBox1->verticalScrollBar()->setValue(Form->ScrollBox1->verticalScrollBar()->maximum());
    EXPECT_EQ(Form->MousePos(), QPoint(555, 150));
    EXPECT_EQ(Form->HoverPos(), QPoint(520, 120));
}

TEST_F(MouseTest, ScrolledFieldStillReportsSurfacePixels)
{
    QScrollBar *bar = Form->ScrollBox1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(250, 490));
    EXPECT_EQ(Form->SelectedCell(), QPoint(6, 12));
    EXPECT_EQ(Cell(6, 12).GroundIndex, 3);
}

TEST_F(MouseTest, MovesWithoutAButtonArriveToo)
{
    QTest::mouseMove(Form->windowHandle(), InWindow(250, 130));
    EXPECT_EQ(Form->MousePos(), QPoint(250, 130));
    EXPECT_EQ(Form->HoverPos(), QPoint(240, 120));
}

// A double-click is two presses: the first completes the placement, the second only repeats
// the tool, the selection and the list.
TEST_F(MouseTest, DoubleClickIsTwoPressesAndPlacesOnce)
{
    QSignalSpy presses(Form->DXDraw, &TDXDraw::MouseDown);
    Click(Form->btnSetPlayer1);
    ClickTool(QStringLiteral("box_2"));
    QTest::mouseDClick(Form->windowHandle(), Qt::LeftButton, Qt::NoModifier, InWindow(290, 285));
    EXPECT_EQ(presses.count(), 2);
    EXPECT_FALSE(Form->SettingPlayer());
    EXPECT_EQ(Form->Document().FPlayers[0], (TPlayerStart{280, 280}));
    EXPECT_EQ(Cell(7, 7), (TMapCell{0, 2, 0, 1, {0, 0}}));
    EXPECT_EQ(StatusLines(), StatusOf(0, 2, 0, 1));
}

TEST_F(MouseTest, LastPlayerButtonDecidesAndAPressOutsideKeepsTheWait)
{
    Click(Form->btnSetPlayer1);
    Click(Form->btnSetPlayer2);
    EXPECT_EQ(Form->CurrentButton(), nullptr);
    Press(700, 100);
    EXPECT_TRUE(Form->SettingPlayer());
    Press(599, 519);
    EXPECT_FALSE(Form->SettingPlayer());
    EXPECT_EQ(Form->Document().FPlayers[0], (TPlayerStart{0, 0}));
    EXPECT_EQ(Form->Document().FPlayers[1], (TPlayerStart{560, 480}));
    Press(45, 45);
    EXPECT_EQ(Form->Document().FPlayers[1], (TPlayerStart{560, 480}));
}

// Ground tile 3 in pick mode: the four lines, each with its one trailing blank.
TEST_F(MouseTest, PickModeListsTheCellAndChangesNothing)
{
    ClickTool(QStringLiteral("tile_3"));
    Press(170, 95);
    const TMapDocument before = Form->Document();
    Click(Form->Button1);
    Press(5, 5);
    ASSERT_EQ(StatusLines(), StatusOf(0, 0, 0, 0));
    Press(170, 95);
    EXPECT_EQ(Form->Document(), before);
    EXPECT_EQ(Form->SelectedCell(), QPoint(4, 2));
    EXPECT_EQ(StatusLines(), (QStringList{QStringLiteral("地表索引 3 "), QStringLiteral("对象索引 0 "),
                                          QStringLiteral("能被移动 0 "), QStringLiteral("能被摧毁 0 ")}));
}

TEST_F(MouseTest, PressingTheSameCellTwiceIsIdempotent)
{
    for (const char *tool : {"tile_4", "building_5", "box_1"}) {
        SCOPED_TRACE(tool);
        ClickTool(QLatin1StringView(tool));
        Press(333, 222);
        const TMapDocument once = Form->Document();
        const QStringList listed = StatusLines();
        Press(333, 222);
        EXPECT_EQ(Form->Document(), once);
        EXPECT_EQ(StatusLines(), listed);
    }
}

// The active page decides the rule, whichever page the tool came from.
TEST_F(MouseTest, ActivePageDecidesTheRule)
{
    Press(5, 5); // right after start-up: box_3 by the ground page's rule
    EXPECT_EQ(Cell(0, 0), (TMapCell{3, 0, 0, 0, {0, 0}}));

    ClickTool(QStringLiteral("building_4"));
    Form->PageControl1->setCurrentIndex(2);
    Press(45, 5);
    EXPECT_EQ(Cell(1, 0), (TMapCell{0, 4, 0, 0, {0, 0}}));

    ClickTool(QStringLiteral("box_2"));
    Form->PageControl1->setCurrentIndex(1);
    Press(85, 5);
    EXPECT_EQ(Cell(2, 0), (TMapCell{0, 2, 0, 0, {0, 0}}));
}

TEST_F(MouseTest, FillGroundUsesTheToolsTagOrDoesNothingWithoutATool)
{
    Press(45, 45);
    ClickTool(QStringLiteral("building_2"));
    Press(85, 85);
    Form->PageControl1->setCurrentIndex(0);
    const TMapDocument before = Form->Document();

    Click(Form->Button1);
    Click(Form->btnFullTile);
    EXPECT_EQ(Form->Document(), before);

    ClickTool(QStringLiteral("building_2"));
    Form->PageControl1->setCurrentIndex(0);
    Click(Form->btnFullTile);
    for (int c = 0; c < MapCols; ++c)
        for (int r = 0; r < MapRows; ++r)
            EXPECT_EQ(Cell(c, r).GroundIndex, 2) << c << "," << r;
    EXPECT_EQ(Cell(2, 2).ObjectIndex, 2);
    EXPECT_EQ(Form->SelectedCell(), QPoint(2, 2));
    EXPECT_EQ(Form->CurrentButton(), Tool(QStringLiteral("building_2")));
}

TEST_F(MouseTest, FillRightAfterStartUpLaysTile3)
{
    Click(Form->btnFullTile);
    for (int c = 0; c < MapCols; ++c)
        for (int r = 0; r < MapRows; ++r)
            EXPECT_EQ(Cell(c, r), (TMapCell{3, 0, 0, 0, {0, 0}})) << c << "," << r;
}

// The list describes the cell as it was at the last press, until the next one.
TEST_F(MouseTest, ListKeepsItsValuesUntilTheNextPress)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TMapDocument loaded;
    loaded.PlaceBox(3, 5, 1);
    const QString path = folder.filePath(QStringLiteral("loaded.map"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<std::uint8_t> bytes = BuildMapFile(loaded).Bytes;
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    ClickTool(QStringLiteral("tile_2"));
    Press(135, 210);
    const QStringList listed = StatusOf(2, 0, 0, 0);
    ASSERT_EQ(StatusLines(), listed);

    ClickTool(QStringLiteral("tile_5"));
    Click(Form->btnFullTile);
    EXPECT_EQ(Cell(3, 5).GroundIndex, 5);
    EXPECT_EQ(StatusLines(), listed);
    Form->N2->trigger();
    EXPECT_EQ(StatusLines(), listed);
    Dialogs.OpenAnswer = path;
    Form->MLoadMap->trigger();
    ASSERT_EQ(Form->Document(), loaded);
    EXPECT_EQ(StatusLines(), listed);

    Click(Form->Button1);
    Press(135, 210);
    EXPECT_EQ(StatusLines(), StatusOf(0, 1, 1, 1));
}

} // namespace
