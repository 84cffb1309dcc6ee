// The frame the editor draws on every tick, checked on the pixels of the back buffer.

#include "EditorFixture.h"

#include "../render/SheetPixels.h"

#include "FieldDrawing.h"
#include "TDXCanvas.h"
#include "TDXImageList.h"
#include "TDXTimer.h"

namespace
{

const QRgb Black = qRgb(0, 0, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

class FrameTest : public EditorTest
{
protected:
    const TPictureCollectionItem &Sheet(const char *name) const
    {
        return Form->DXImageList->Find(QString::fromLatin1(name));
    }
    const QImage &Frame()
    {
        Form->DXTimerTimer(0);
        return Form->DXDraw->Surface();
    }
    /// Whether the pointer sprite drawn at `mouse` covers `p` with one of its own pixels.
    bool UnderPointer(QPoint mouse, QPoint p) const
    {
        const TPictureCollectionItem &cursor = Sheet("cursor");
        const QRect sprite = cursor.PatternRect(0);
        const QPoint inSprite = p - mouse;
        return QRect(QPoint(0, 0), sprite.size()).contains(inSprite) &&
               !IsKeyPixel(cursor, cursor.Picture.pixel(sprite.topLeft() + inSprite));
    }
    void PlacePlayer(QPushButton *button, int x, int y)
    {
        Click(button);
        Press(x, y);
    }
};

class StartUpFrame : public FrameTest, public ::testing::WithParamInterface<bool>
{};

// With the FPS text on, the preview covers the part of it inside cell (0, 0).
TEST_P(StartUpFrame, ShowsGroundPreviewOverTheMarkersInTheRedFrameWithThePointer)
{
    const bool fps = GetParam();
    Form->mShowFps->setChecked(fps);
    ASSERT_NE(Form->CurrentButton(), nullptr);
    EXPECT_EQ(Form->CurrentButton()->objectName(), QStringLiteral("box_3"));
    EXPECT_EQ(Form->PageControl1->currentIndex(), 0);
    const QImage &frame = Frame();
    const QPoint mouse(0, 0);

    const auto pointer = CompareSprite(frame, Sheet("cursor"), 0, mouse, frame.rect());
    EXPECT_GT(pointer.Opaque, 0);
    EXPECT_EQ(pointer.Mismatches, 0);
    const auto notPointer = [&](QPoint p) { return UnderPointer(mouse, p); };
    const QRect inner(2, 2, 36, 36);
    const auto preview = CompareSprite(frame, Sheet("tile"), 2, QPoint(0, 0), inner, std::nullopt, notPointer);
    EXPECT_GT(preview.Opaque, 0);
    EXPECT_EQ(preview.Mismatches, 0) << "ground pattern 2 covers the markers";
    int ring = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (!inner.contains(x, y) && !notPointer(QPoint(x, y))) {
                ++ring;
                EXPECT_EQ(frame.pixel(x, y), Red) << x << "," << y;
            }
    EXPECT_GT(ring, 0);
    const QRect pointerArea(mouse, Sheet("cursor").PatternRect(0).size());
    const QRect fpsText = fps ? QRect(0, 0, 120, 30) : QRect();
    EXPECT_EQ(LitOutside(frame, QRect(0, 0, 40, 40) | pointerArea | fpsText), 0) << "the rest of the field is black";
}

INSTANTIATE_TEST_SUITE_P(Fps, StartUpFrame, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "fps_on" : "fps_off"; });

struct PreviewCase
{
    const char *Tool;
    int Page;          ///< made active after the tool was chosen
    const char *Sheet; ///< nullptr: no preview
    int Pattern;
};

class PreviewTest : public FrameTest, public ::testing::WithParamInterface<PreviewCase>
{};

TEST_P(PreviewTest, SheetFollowsTheActivePageAndStandsOnTheHoverCell)
{
    const PreviewCase &c = GetParam();
    ClickTool(QString::fromLatin1(c.Tool));
    Form->PageControl1->setCurrentIndex(c.Page);
    const QPoint mouse(159, 239); // hover cell (3, 5); the pointer covers one pixel of it
    Form->DXDrawMouseMove(Qt::NoModifier, mouse.x(), mouse.y());
    ASSERT_EQ(Form->HoverPos(), QPoint(120, 200));
    const QImage &frame = Frame();
    const auto notPointer = [&](QPoint p) { return UnderPointer(mouse, p); };
    const QRect column(120, 120, 40, 120);
    if (!c.Sheet) {
        int lit = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x)
                lit += !notPointer(QPoint(x, y)) && frame.pixel(x, y) != Black;
        EXPECT_EQ(lit, 0);
        return;
    }
    const auto &sheet = Sheet(c.Sheet);
    const QPoint at(120, 200 - SheetLift(sheet));
    const auto preview = CompareSprite(frame, sheet, c.Pattern, at, column, Black, notPointer);
    EXPECT_GT(preview.Opaque, 0);
    EXPECT_EQ(preview.Mismatches, 0);
    EXPECT_EQ(LitOutside(frame, column.united(QRect(0, 0, 40, 40)).united(QRect(mouse, QSize(40, 40)))), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PreviewTest,
    ::testing::Values(PreviewCase{"building_4", 1, "building", 3}, PreviewCase{"building_5", 1, "building", 4},
                      PreviewCase{"building_4", 2, nullptr, 0}, PreviewCase{"box_2", 2, "box", 1},
                      PreviewCase{"building_2", 0, "tile", 1}, PreviewCase{"tile_1", 1, "building", 0}),
    [](const auto &info) { return std::string(info.param.Tool) + "_on_page" + std::to_string(info.param.Page); });

TEST_F(FrameTest, PickModeHasNoPreviewButTheFrameAndPointer)
{
    Click(Form->Button1);
    Press(130, 210); // selects (3, 5)
    const QPoint mouse(300, 300);
    Form->DXDrawMouseMove(Qt::NoModifier, mouse.x(), mouse.y());
    const QImage &frame = Frame();
    const auto pointer = CompareSprite(frame, Sheet("cursor"), 0, mouse, frame.rect());
    EXPECT_GT(pointer.Opaque, 0);
    EXPECT_EQ(pointer.Mismatches, 0);
    for (const QPoint ring : {QPoint(120, 200), QPoint(121, 230), QPoint(159, 239), QPoint(140, 238)})
        EXPECT_EQ(frame.pixel(ring), Red);
    for (const QPoint inside : {QPoint(122, 202), QPoint(140, 220), QPoint(157, 237)})
        EXPECT_EQ(frame.pixel(inside), Black);
    EXPECT_EQ(LitOutside(frame, QRect(0, 0, 80, 40) | QRect(120, 200, 40, 40) | QRect(mouse, QSize(40, 40))), 0);
}

// The grid as the window draws it on a tick: one blue one-pixel frame per cell on black.
// Cell (0, 0) and its neighbours hold the markers' labels, the preview, the selection and
// the pointer right after start-up.
TEST_F(FrameTest, GridOnDrawsABlueFrameAroundEveryCell)
{
    const QRect startCorner(0, 0, 120, 40);
    Form->MShowGrid->setChecked(true);
    const QImage &frame = Frame();
    int framed = 0;
    for (int c = 0; c < MapCols; ++c)
        for (int r = 0; r < MapRows; ++r) {
            const QRect cell(c * 40, r * 40, 40, 40);
            if (cell.intersects(startCorner))
                continue;
            int wrong = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const bool edge = x == cell.left() || x == cell.right() || y == cell.top() || y == cell.bottom();
                    wrong += frame.pixel(x, y) != (edge ? Blue : Black);
                }
            EXPECT_EQ(wrong, 0) << "cell " << c << "," << r;
            ++framed;
        }
    EXPECT_EQ(framed, 195 - 3);

    Form->MShowGrid->setChecked(false);
    EXPECT_EQ(LitOutside(Frame(), startCorner), 0) << "no grid once unchecked";
}

// The window's frame timer as set up (no minimum interval, only while the editor is the
// active application, enabled), and its tick is the frame that reaches the screen.
TEST_F(FrameTest, FrameTimerTicksDrawAndPresentWhileActive)
{
    TDXTimer *timer = Form->DXTimer;
    EXPECT_EQ(timer->Interval(), 0);
    EXPECT_TRUE(timer->ActiveOnly());
    EXPECT_TRUE(timer->Enabled());

    Press(135, 215); // ground 3, the plain road, in cell (3, 5)
    const auto shown = [&] { return Form->DXDraw->Presented().pixel(140, 220); };
    const QRgb road = qRgb(156, 154, 156);
    timer->ApplicationStateChanged(Qt::ApplicationInactive);
    timer->Tick();
    EXPECT_NE(shown(), road) << "no frame while another application is active";
    timer->ApplicationStateChanged(Qt::ApplicationActive);
    timer->Tick();
    EXPECT_EQ(shown(), road);
}

// A desktop may keep a new window from taking the focus, and then no tick ever comes: the
// window still shows the frame the first tick would have drawn, not an empty field.
TEST(FirstFrame, ShownWithoutATickAsTheFirstTickWouldDrawIt)
{
    TFakeDialogs dialogs;
    TFormMapEdit form(dialogs, {QStringLiteral("mapedit")});
    form.DXTimer->SetEnabled(false);
    const qint64 blank = form.DXDraw->Presented().cacheKey();
    form.show();
    // Every write to an image renews its cache key.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.DXDraw->Presented().cacheKey() != blank; }))
        << "no frame was presented";
    const QImage shown = form.DXDraw->Presented();
    EXPECT_EQ(shown.pixel(39, 20), Red) << "the selection frame around cell (0, 0)";

    form.DXTimer->SetEnabled(true);
    form.DXTimerTimer(0);
    EXPECT_EQ(form.DXDraw->Presented(), shown);
    EXPECT_EQ(form.DXDraw->Surface(), shown);
}

/// The frame's pixels in `area` against the same steps drawn on a fresh black image.
QImage Reference(const std::function<void(TDXCanvas &)> &draw)
{
    QImage image(600, 520, QImage::Format_RGB32);
    image.fill(Black);
    TDXCanvas canvas(image);
    canvas.Acquire();
    draw(canvas);
    canvas.Release();
    return image;
}

// With the players away from the FPS text and the pointer, and no tool.
TEST_F(FrameTest, FrameRateTextTurnsTheCanvasFontRedAndLargeForGood)
{
    PlacePlayer(Form->btnSetPlayer1, 410, 410); // (400, 400)
    PlacePlayer(Form->btnSetPlayer2, 90, 410);  // (80, 400)
    Press(300, 100);                            // selection at (7, 2)
    Form->DXDrawMouseMove(Qt::NoModifier, 560, 100);
    ASSERT_EQ(Form->CurrentButton(), nullptr);

    const auto label = [](TDXCanvas &canvas) {
        canvas.BrushStyle = Qt::NoBrush;
        canvas.PenColor = Qt::blue;
        canvas.Rectangle(400, 400, 440, 440);
        canvas.TextOut(400, 400, QStringLiteral("玩家(1)"));
    };
    const auto redLarge = [&](TDXCanvas &canvas) {
        canvas.FontColor = Qt::red;
        canvas.SetFontSize(12);
        label(canvas);
    };
    const QRect labelArea(400, 400, 90, 40);
    EXPECT_EQ(Frame().copy(labelArea), Reference(label).copy(labelArea)) << "default font before";

    Form->mShowFps->setChecked(true);
    const QImage &frame = Frame();
    const int rate = Form->DXTimer->FrameRate();
    const QImage text = Reference([&](TDXCanvas &canvas) {
        canvas.FontColor = Qt::red;
        canvas.SetFontSize(12);
        canvas.TextOut(0, 0, QStringLiteral("FPS: %1").arg(rate));
    });
    const QRect textArea(0, 0, 120, 30);
    ASSERT_GT(LitOutside(text, QRect()), 0) << "the text has red pixels";
    EXPECT_EQ(frame.copy(textArea), text.copy(textArea));

    Form->mShowFps->setChecked(false);
    const QImage &later = Frame();
    EXPECT_EQ(later.pixel(5, 10), Black) << "no FPS text";
    EXPECT_EQ(later.copy(labelArea), Reference(redLarge).copy(labelArea)) << "labels stay red and large";
}

} // namespace
