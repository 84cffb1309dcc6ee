// Drag painting: Ctrl+D turns it on; a stroke stamps every cell the pointer enters, as one step.

#include "KeyboardFixture.h"

#include <vector>

namespace
{

class DragTest : public KeyboardTest
{
protected:
    void ToggleDragPaint() { Type(Qt::CTRL | Qt::Key_D); }

    /// A press at the first point, moves with the left button held through the rest, a release.
    void Stroke(const std::vector<QPoint> &points)
    {
        SendMouse(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
        for (const QPoint point : points)
            SendMouse(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(DragTest, CtrlDTogglesAndStartsOff)
{
    EXPECT_FALSE(Form->DragPainting());
    ToggleDragPaint();
    EXPECT_TRUE(Form->DragPainting());
    ToggleDragPaint();
    EXPECT_FALSE(Form->DragPainting());
}

// The cells each stroke stamps, mirrored when a mode is on; the selection and the status list
// end on the last cell of the field the pointer entered, and one undo takes the stroke back.
TEST_F(DragTest, AStrokeStampsEveryCellThePointerEntersAsOneStep)
{
    const struct
    {
        const char *name;
        TMirrorMode mode;
        std::vector<QPoint> points;
        std::vector<TCellPos> stamped;
        TCellPos selected;
    } cases[] = {
        {"a row, a move a cell",
         {},
         {{20, 20}, {60, 20}, {100, 20}, {140, 25}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
         {3, 0}},
        {"a row in one fast move",
         {},
         {{5, 100}, {595, 100}},
         {{0, 2},
          {1, 2},
          {2, 2},
          {3, 2},
          {4, 2},
          {5, 2},
          {6, 2},
          {7, 2},
          {8, 2},
          {9, 2},
          {10, 2},
          {11, 2},
          {12, 2},
          {13, 2},
          {14, 2}},
         {14, 2}},
        {"a diagonal through cell corners",
         {},
         {{20, 20}, {100, 100}},
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}},
         {2, 2}},
        {"back over stamped cells", {}, {{20, 20}, {100, 20}, {20, 20}}, {{0, 0}, {1, 0}, {2, 0}}, {0, 0}},
        {"out of the field and back in",
         {},
         {{580, 20}, {700, 20}, {700, 100}, {580, 100}, {640, 100}},
         {{14, 0}, {14, 2}},
         {14, 2}},
        {"mirrored left to right",
         TSymmetry::LeftRight,
         {{20, 500}, {140, 500}},
         {{0, 12}, {1, 12}, {2, 12}, {3, 12}, {14, 12}, {13, 12}, {12, 12}, {11, 12}},
         {3, 12}},
        {"mirrored through the centre",
         TSymmetry::Point,
         {{20, 20}, {20, 60}},
         {{0, 0}, {0, 1}, {14, 12}, {14, 11}},
         {0, 1}},
    };
    ToggleDragPaint();
    ClickTool(QStringLiteral("building_4"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Form->N2->trigger();
        for (int i = 0; i < 4 && Form->MirrorMode() != c.mode; ++i)
            CycleMirror();
        const std::size_t steps = Form->History().UndoCount();

        Stroke(c.points);
        TMapDocument expected;
        for (const TCellPos &cell : c.stamped)
            expected.PlaceBuilding(cell.Col, cell.Row, 4);
        EXPECT_EQ(Form->Document(), expected);
        EXPECT_EQ(Form->SelectedCell(), QPoint(c.selected.Col, c.selected.Row));
        EXPECT_EQ(StatusLines(), StatusOf(0, 4, 0, 0));
        EXPECT_EQ(Form->History().UndoCount(), steps + 1);
        EXPECT_EQ(Form->History().RedoCount(), 0u);

        Undo();
        EXPECT_EQ(Form->Document(), TMapDocument{});
        Redo();
        EXPECT_EQ(Form->Document(), expected);
    }
}

// Off, with the pick tool or with a player waiting, a press does what it always did and a
// drag adds nothing; moves after the release stamp nothing either.
TEST_F(DragTest, OnlyAToolStrokeWhileTheModeIsOnPaints)
{
    const std::vector<QPoint> row{{20, 20}, {140, 20}};
    ClickTool(QStringLiteral("tile_2"));
    Stroke(row);
    TMapDocument pressOnly;
    pressOnly.PlaceGround(0, 0, 2);
    EXPECT_EQ(Form->Document(), pressOnly) << "drag painting off";

    ToggleDragPaint();
    Form->N2->trigger();
    Click(Form->Button1);
    Stroke(row);
    EXPECT_EQ(Form->Document(), TMapDocument{}) << "pick tool";
    EXPECT_EQ(Form->SelectedCell(), QPoint(0, 0));

    Click(Form->btnSetPlayer2);
    Stroke({{60, 60}, {140, 60}});
    TMapDocument placed;
    placed.SetPlayerStart(1, 1, 1);
    EXPECT_EQ(Form->Document(), placed) << "placing a player";

    ClickTool(QStringLiteral("tile_2"));
    Stroke({{20, 20}});
    SendMouse(QEvent::MouseMove, QPointF(140, 20), Qt::NoButton, Qt::NoButton);
    placed.PlaceGround(0, 0, 2);
    EXPECT_EQ(Form->Document(), placed) << "moves after the release";
}

// An undo in the middle of a stroke ends it: later moves start nothing, so the history still
// matches the map and redo brings back exactly the undone part.
TEST_F(DragTest, AnUndoDuringAStrokeEndsIt)
{
    ToggleDragPaint();
    ClickTool(QStringLiteral("box_1"));
    SendMouse(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, QPointF(60, 20), Qt::NoButton, Qt::LeftButton);
    const TMapDocument stroked = Form->Document();
    Undo();
    SendMouse(QEvent::MouseMove, QPointF(140, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, QPointF(140, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Form->Document(), TMapDocument{});
    Redo();
    EXPECT_EQ(Form->Document(), stroked);
}

} // namespace
