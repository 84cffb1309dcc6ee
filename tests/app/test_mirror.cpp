// Mirrored editing: Ctrl+M cycles the mode; a press edits the cell and its mirror, and the
// tool preview shows at both.

#include "KeyboardFixture.h"

#include "../render/SheetPixels.h"

#include "FieldDrawing.h"
#include "TDXImageList.h"

#include <vector>

namespace
{

class MirrorTest : public KeyboardTest
{
protected:
    /// Types Ctrl+M until `mode` is on.
    void ChooseMode(TMirrorMode mode)
    {
        for (int i = 0; i < 4 && Form->MirrorMode() != mode; ++i)
            CycleMirror();
        ASSERT_EQ(Form->MirrorMode(), mode);
    }
    const QImage &Frame()
    {
        Form->DXTimerTimer(0);
        return Form->DXDraw->Surface();
    }
};

TEST_F(MirrorTest, CtrlMCyclesOffLeftRightTopBottomPointOff)
{
    EXPECT_EQ(Form->MirrorMode(), TMirrorMode());
    Form->ListBox1->setFocus();
    for (const TMirrorMode next : {TMirrorMode(TSymmetry::LeftRight), TMirrorMode(TSymmetry::TopBottom),
                                   TMirrorMode(TSymmetry::Point), TMirrorMode()}) {
        CycleMirror();
        EXPECT_EQ(Form->MirrorMode(), next);
    }
}

// The tool goes to the pressed cell by the active page's rule, then to its mirror; selection
// and status list follow the pressed cell; one undo takes back the whole press.
TEST_F(MirrorTest, APressStampsTheCellAndItsMirrorAsOneStep)
{
    const struct
    {
        TMirrorMode mode;
        const char *tool;
        int page;
        TCellPos pressed;
        std::vector<TCellPos> stamped;
    } cases[] = {
        {TSymmetry::Point, "building_2", BuildingPage, {2, 3}, {{2, 3}, {12, 9}}},
        {TSymmetry::LeftRight, "tile_4", GroundPage, {2, 3}, {{2, 3}, {12, 3}}},
        {TSymmetry::TopBottom, "box_1", BoxPage, {2, 3}, {{2, 3}, {2, 9}}},
        {TSymmetry::TopBottom, "box_2", BuildingPage, {14, 12}, {{14, 12}, {14, 0}}},
        {TSymmetry::Point, "tile_1", GroundPage, {7, 6}, {{7, 6}}},
        {TSymmetry::LeftRight, "building_5", BuildingPage, {7, 0}, {{7, 0}}},
        {TMirrorMode(), "tile_1", GroundPage, {2, 3}, {{2, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode ? SymmetryName(*c.mode) : "off") << " " << c.tool);
        Form->N2->trigger();
        ChooseMode(c.mode);
        ClickTool(QString::fromLatin1(c.tool));
        Form->PageControl1->setCurrentIndex(c.page);
        const std::size_t steps = Form->History().UndoCount();

        PressCell(c.pressed.Col, c.pressed.Row);
        TMapDocument expected;
        for (const TCellPos &cell : c.stamped)
            expected.ApplyTool(cell.Col, cell.Row, c.page, Form->CurrentButton()->Tag);
        EXPECT_EQ(Form->Document(), expected);
        EXPECT_EQ(Form->SelectedCell(), QPoint(c.pressed.Col, c.pressed.Row));
        const TMapCell &cell = Cell(c.pressed.Col, c.pressed.Row);
        EXPECT_EQ(StatusLines(), StatusOf(cell.GroundIndex, cell.ObjectIndex, cell.CanMove, cell.CanDestroy));
        EXPECT_EQ(Form->History().UndoCount(), steps + 1);

        Undo();
        EXPECT_EQ(Form->Document(), TMapDocument{});
    }
}

// The waiting player goes to the pressed cell and the other player to its mirror.
TEST_F(MirrorTest, APressPlacingAPlayerPutsTheOtherAtTheMirror)
{
    const struct
    {
        TMirrorMode mode;
        int player;
        TCellPos pressed;
        TPlayerStart one;
        TPlayerStart two;
    } cases[] = {
        {TSymmetry::Point, 0, {1, 1}, {40, 40}, {520, 440}}, {TSymmetry::LeftRight, 1, {3, 5}, {440, 200}, {120, 200}},
        {TSymmetry::TopBottom, 0, {0, 0}, {0, 0}, {0, 480}}, {TSymmetry::Point, 1, {7, 6}, {280, 240}, {280, 240}},
        {TMirrorMode(), 0, {1, 1}, {40, 40}, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode ? SymmetryName(*c.mode) : "off") << " player " << c.player);
        Form->N2->trigger();
        ChooseMode(c.mode);
        Click(c.player == 0 ? Form->btnSetPlayer1 : Form->btnSetPlayer2);
        PressCell(c.pressed.Col, c.pressed.Row);
        EXPECT_EQ(Form->Document().FPlayers[0], c.one);
        EXPECT_EQ(Form->Document().FPlayers[1], c.two);
        EXPECT_FALSE(Form->SettingPlayer());

        Undo();
        EXPECT_EQ(Form->Document(), TMapDocument{});
    }
}

// A press that stamps and places in point mode: the tool on both cells, both players, one step.
TEST_F(MirrorTest, AStampThatPlacesAPlayerIsOneStep)
{
    ChooseMode(TSymmetry::Point);
    Click(Form->btnSetPlayer1);
    ClickTool(QStringLiteral("tile_5"));
    PressCell(1, 1);
    TMapDocument expected;
    expected.PlaceGround(1, 1, 5);
    expected.PlaceGround(13, 11, 5);
    expected.SetPlayerStart(0, 1, 1);
    expected.SetPlayerStart(1, 13, 11);
    EXPECT_EQ(Form->Document(), expected);
    EXPECT_EQ(Form->History().UndoCount(), 1u);
}

TEST_F(MirrorTest, PickModePressesAreNotMirrored)
{
    ChooseMode(TSymmetry::Point);
    Click(Form->Button1);
    PressCell(2, 3);
    EXPECT_EQ(Form->SelectedCell(), QPoint(2, 3));
    EXPECT_EQ(Form->Document(), TMapDocument{});
    EXPECT_EQ(Form->History().UndoCount(), 0u);
}

// With a mode on the preview is drawn at the hovered cell and at its mirror; with the mode off
// again the frame is the one drawn before any mode was chosen.
TEST_F(MirrorTest, ThePreviewShowsAtTheMirrorOnlyWhileAModeIsOn)
{
    ClickTool(QStringLiteral("building_3"));
    const QPoint mouse(95, 135); // hover cell (2, 3)
    Form->DXDrawMouseMove(Qt::NoModifier, mouse.x(), mouse.y());
    const QImage before = Frame().copy();
    const auto &sheet = Form->DXImageList->Find(QStringLiteral("building"));
    const int lift = SheetLift(sheet);
    const QRect mirrorColumn(480, 360 - lift, 40, 40 + lift);
    ASSERT_EQ(LitOutside(before, QRect(0, 0, 600, 360)), 0) << "nothing at the mirror yet";

    ChooseMode(TSymmetry::Point);
    const QImage &mirrored = Frame();
    const auto preview = CompareSprite(mirrored, sheet, 2, QPoint(480, 360 - lift), mirrorColumn, qRgb(0, 0, 0));
    EXPECT_GT(preview.Opaque, 0);
    EXPECT_EQ(preview.Mismatches, 0);
    QImage below = mirrored.copy(0, 360, 600, 160);
    for (int y = 0; y < below.height(); ++y) { // the dashed axis down the middle column
        below.setPixel(299, y, qRgb(0, 0, 0));
        below.setPixel(300, y, qRgb(0, 0, 0));
    }
    EXPECT_EQ(LitOutside(below, QRect(480, 0, 40, 40)), 0) << "the mirror alone below";

    ChooseMode(TMirrorMode());
    EXPECT_EQ(Frame(), before);
}
} // namespace
