// Modes that are on show on the field: the mode text in the top-right corner and the dashed
// mirror axis. With every mode off the frame is the one drawn before any was on.

#include "KeyboardFixture.h"

#include "TDXDraw.h"
#include "TFrameOverlay.h"

#include <QFontMetrics>

namespace
{

class ModesTest : public KeyboardTest
{
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        // Nothing else near the axes or the corner: no preview, the pointer bottom left.
        Click(Form->Button1);
        Move(10, 500);
    }

    const QImage &Frame()
    {
        Form->DXTimerTimer(0);
        return Form->DXDraw->Surface();
    }

    /// Sets the modes with their shortcuts, as a user would.
    void SetModes(TMirrorMode mirror, bool drag)
    {
        for (int i = 0; i < 4 && Form->MirrorMode() != mirror; ++i)
            Type(Qt::CTRL | Qt::Key_M);
        if (Form->DragPainting() != drag)
            Type(Qt::CTRL | Qt::Key_D);
        ASSERT_EQ(Form->MirrorMode(), mirror);
        ASSERT_EQ(Form->DragPainting(), drag);
    }

    /// The box the mode text of `text` takes at the top-right corner, in the canvas font.
    QRect TextBox(const QString &text) const
    {
        const QFontMetrics metrics(Form->DXDraw->Canvas().Font);
        const QSize size(metrics.horizontalAdvance(text) + 4, metrics.height() + 4);
        return QRect(QPoint(600 - size.width(), 0), size);
    }
};

/// Whether the pixels of a two-pixel dashed line (6 on, 4 off) lie along `line` between
/// `from` and `to`: `at(i)` gives the pixel pair at position i.
template <typename At> bool Dashed(const QImage &frame, int from, int to, At at)
{
    for (int i = from; i < to; ++i) {
        const auto [a, b] = at(i);
        const bool lit = frame.pixel(a) == ModeColor && frame.pixel(b) == ModeColor;
        if (lit != (i % 10 < 6))
            return false;
    }
    return true;
}

// The text names the modes that are on; its box is black with the text in the mode colour
// and nothing of that colour outside it, save the axis.
TEST_F(ModesTest, TheModeTextAndTheAxisShowWhatIsOn)
{
    const struct
    {
        TMirrorMode mirror;
        bool drag;
        const char *text;
        bool vertical;
        bool horizontal;
    } cases[] = {
        {TSymmetry::LeftRight, false, "镜像：左右", true, false},
        {TSymmetry::TopBottom, false, "镜像：上下", false, true},
        {TSymmetry::Point, true, "镜像：中心  拖动绘制", true, true},
        {TMirrorMode(), true, "拖动绘制", false, false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        SetModes(c.mirror, c.drag);
        const QImage &frame = Frame();
        const QRect box = TextBox(text);
        int inText = 0;
        int strayInBox = 0;
        int strayOutside = 0;
        for (int y = 0; y < 520; ++y) {
            for (int x = 0; x < 600; ++x) {
                const QRgb pixel = frame.pixel(x, y);
                const bool onAxis = (c.vertical && (x == 299 || x == 300)) || (c.horizontal && (y == 259 || y == 260));
                if (box.contains(x, y)) {
                    inText += pixel == ModeColor;
                    strayInBox += pixel != ModeColor && pixel != qRgb(0, 0, 0);
                } else {
                    strayOutside += pixel == ModeColor && !onAxis;
                }
            }
        }
        EXPECT_GT(inText, 8 * text.size()) << "the glyphs are drawn";
        EXPECT_EQ(strayInBox, 0) << "the box is black but for the text";
        EXPECT_EQ(strayOutside, 0) << "nothing else has the mode colour";
        const auto vertical = [](int y) { return std::pair(QPoint(299, y), QPoint(300, y)); };
        const auto horizontal = [](int x) { return std::pair(QPoint(x, 259), QPoint(x, 260)); };
        EXPECT_EQ(Dashed(frame, box.bottom() + 1, 480, vertical), c.vertical);
        EXPECT_EQ(Dashed(frame, 40, 600, horizontal), c.horizontal);
    }
}

// Turning the modes off gives back the very frame drawn before, on the back buffer and on
// screen, whatever was on in between.
TEST_F(ModesTest, WithTheModesOffTheFrameIsAsBefore)
{
    const QImage before = Frame().copy();
    const struct
    {
        TMirrorMode mirror;
        bool drag;
    } cases[] = {
        {TSymmetry::LeftRight, false}, {TSymmetry::Point, true}, {TMirrorMode(), true}, {TSymmetry::TopBottom, true}};
    for (const auto &c : cases) {
        SetModes(c.mirror, c.drag);
        EXPECT_NE(Frame(), before);
        SetModes(TMirrorMode(), false);
        EXPECT_EQ(Frame(), before);
        EXPECT_EQ(Form->DXDraw->Presented(), before);
    }
}

} // namespace
