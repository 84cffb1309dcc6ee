// The editor on a 1024 x 768 screen at display scale 2 (QT_SCALE_FACTOR), as on a small
// laptop with a dense display: 512 x 384 of the window's own pixels, each two device pixels
// wide, so the window system reports positions with halves.
//
// This program sets the scale itself, before the application object exists.

#include "DistinctPixels.h"
#include "EditorFixture.h"

#include "TDXDraw.h"
#include "TQtDialogs.h"

#include <QFileDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <optional>

namespace
{

class ScaledTest : public EditorTest
{
protected:
    /// Sends a mouse event to the window at `at` of the surface's own pixels, as the window
    /// system reports a device pixel: the window finds the control under it.
    void SendToWindow(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const QPointF inWindow = QPointF(InWindow(0, 0)) + at;
        QMouseEvent event(type, inWindow, inWindow, Form->mapToGlobal(inWindow), button, held, Qt::NoModifier);
        QApplication::sendEvent(Form->windowHandle(), &event);
    }
};

TEST_F(ScaledTest, RestoredWindowKeepsItsFrameInsideTheScreen)
{
    ASSERT_EQ(Form->screen()->devicePixelRatio(), 2.0);
    const QRect available = Form->screen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(512, 384));

    Form->showMaximized();
    Form->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(Form->frameGeometry()); }))
        << "frame at " << Form->frameGeometry().x() << "," << Form->frameGeometry().y() << " "
        << Form->frameGeometry().width() << "x" << Form->frameGeometry().height();
}

// Some window managers report the restored state first and give the window its restored
// size only afterwards, from the maximised geometry: that late size is fitted too. A size the
// user chooses later is left alone.
TEST_F(ScaledTest, RestoredSizeThatArrivesLateIsFittedOnce)
{
    const QRect available = Form->screen()->availableGeometry();
    Form->showMaximized();
    Form->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return available.contains(Form->frameGeometry()); }));
    QTest::qWait(50); // every check the state change queued has run

    const QRect late(-10, -10, 700, 500);
    Form->setGeometry(late);
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(Form->frameGeometry()); }));

    Form->setGeometry(late);
    QTest::qWait(50);
    EXPECT_EQ(Form->size(), late.size());
    EXPECT_FALSE(available.contains(Form->frameGeometry()));
}

// The real file dialogs fit the small screen, so their buttons and file type can be reached.
TEST_F(ScaledTest, FileDialogsFitTheScreen)
{
    const QRect available = Form->screen()->availableGeometry();
    TQtDialogs dialogs;
    for (const auto run : {&TQtDialogs::GetOpenFileName, &TQtDialogs::GetSaveFileName}) {
        std::optional<QRect> shown;
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible()) {
                    shown = dialog->frameGeometry();
                    dialog->reject();
                }
        });
        (dialogs.*run)(Form.get());
        ASSERT_TRUE(shown.has_value());
        EXPECT_LE(shown->width(), available.width());
        EXPECT_LE(shown->height(), available.height());
    }
}

// Every device pixel of a cell, its last one included, belongs to that cell; the last device
// pixels of the field's right and bottom edges lie over the control beside the surface once
// rounded, and still belong to the field.
TEST_F(ScaledTest, LastDevicePixelsBelongToTheirCell)
{
    QScrollBar *across = Form->ScrollBox1->horizontalScrollBar();
    QScrollBar *down = Form->ScrollBox1->verticalScrollBar();
    const struct
    {
        QPointF at;
        QPoint scroll; ///< scroll bar values that bring the point into view
        std::optional<QPoint> cell;
    } cases[] = {
        {{39.5, 39.5}, {0, 0}, QPoint(0, 0)},
        {{40, 39.5}, {0, 0}, QPoint(1, 0)},
        {{159.5, 79.5}, {0, 0}, QPoint(3, 1)},
        {{599.5, 519.5}, {across->maximum(), down->maximum()}, QPoint(14, 12)},
        {{599.5, 450}, {across->maximum(), down->maximum()}, QPoint(14, 11)},
        {{500, 519.5}, {across->maximum(), down->maximum()}, QPoint(12, 12)},
        {{600, 519.5}, {across->maximum(), down->maximum()}, std::nullopt},
        {{599.5, 520}, {across->maximum(), down->maximum()}, std::nullopt},
    };
    ASSERT_GT(across->maximum(), 0);
    ASSERT_GT(down->maximum(), 0);
    ClickTool(QStringLiteral("tile_4"));
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        Form->N2->trigger();
        across->setValue(c.scroll.x());
        down->setValue(c.scroll.y());
        SendToWindow(QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
        SendToWindow(QEvent::MouseButtonPress, c.at, Qt::LeftButton, Qt::LeftButton);
        SendToWindow(QEvent::MouseButtonRelease, c.at, Qt::LeftButton, Qt::NoButton);
        if (c.cell) {
            EXPECT_EQ(Form->SelectedCell(), *c.cell);
            EXPECT_EQ(Cell(c.cell->x(), c.cell->y()).GroundIndex, 4);
        } else {
            EXPECT_EQ(Form->Document(), TMapDocument{});
        }
    }
}

// The pointer rests on the last device pixel of a cell while the field scrolls under it by
// whole pixels: hover and press still agree, halves kept.
TEST_F(ScaledTest, ScrollingKeepsTheHalfPixel)
{
    QScrollBar *down = Form->ScrollBox1->verticalScrollBar();
    ASSERT_GE(down->maximum(), 40);
    const QPointF at(100, 79.5);
    QCursor::setPos(Form->DXDraw->mapToGlobal(QPoint(100, 80))); // QCursor knows whole pixels only
    SendToWindow(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(Form->HoverPos(), QPoint(80, 40));
    down->setValue(40);
    EXPECT_EQ(Form->MousePos(), QPoint(100, 119));
    EXPECT_EQ(Form->HoverPos(), QPoint(80, 80));
}

// The surface is painted in strips of a few device lines; at scale 2 each of its pixels is
// still a block of two by two, every row and column once.
TEST(ScaledSurface, ShowsEachPixelAsATwoByTwoBlock)
{
    TDXDraw surface;
    surface.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&surface));
    QImage &frame = surface.Surface();
    FillWithDistinctPixels(frame);
    surface.Flip();

    const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), frame.size() * 2);
    EXPECT_EQ(shown, frame.scaled(frame.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LAPTOP_SCREEN);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
