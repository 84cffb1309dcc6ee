// A designer's session on the real window, every input through the window system: one edit
// seen on the surface and in the saved file, then the interaction sequences of mouse editing.

#include "EditorFixture.h"

#include "TDXImageList.h"

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

class SessionTest : public EditorTest
{
protected:
    QWindow *Window() const { return Form->windowHandle(); }

    void ClickOn(QWidget *widget)
    {
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(Form.get(), widget->rect().center()));
    }
    void ClickPage(int page)
    {
        QTabBar *tabs = Form->PageControl1->tabBar();
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier,
                          tabs->mapTo(Form.get(), tabs->tabRect(page).center()));
    }
    void MoveTo(int x, int y) { QTest::mouseMove(Window(), InWindow(x, y)); }
    void ClickField(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Window(), button, Qt::NoModifier, InWindow(x, y));
    }
    /// One tick of the frame timer.
    void Frame() { Form->DXTimerTimer(0); }
    QRgb Pixel(int x, int y) const { return Form->DXDraw->Surface().pixel(x, y) & 0xFFFFFFu; }
};

std::vector<std::uint8_t> Inflate(const QByteArray &stream)
{
    std::vector<std::uint8_t> image(4096);
    uLongf length = image.size();
    const int result = uncompress(image.data(), &length, reinterpret_cast<const Bytef *>(stream.constData()),
                                  static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    image.resize(result == Z_OK ? length : 0);
    return image;
}

void PutInt32(std::vector<std::uint8_t> &image, std::size_t offset, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Building page, second button; the cottage follows the pointer raised by 16; a press at
// (135, 210) stamps it into cell (3, 5), which gets the red frame; the save writes the image.
TEST_F(SessionTest, OneEditFromPaletteToFile)
{
    ClickPage(1);
    ClickOn(Tool(QStringLiteral("building_2")));
    ASSERT_EQ(Form->CurrentButton(), Tool(QStringLiteral("building_2")));

    const TPictureCollectionItem &sheet = Form->DXImageList->Find(QStringLiteral("building"));
    const QImage cottage = sheet.Picture.copy(sheet.PatternRect(1)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(cottage.height(), 56);
    // The 16 rows that stand above the cell show the cottage, as preview and then as placed.
    const auto expectRaisedCottage = [&] {
        int compared = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 40; ++x)
                if ((cottage.pixel(x, y) & 0xFFFFFFu) != 0xFF00FFu) {
                    EXPECT_EQ(Pixel(120 + x, 184 + y), cottage.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
                    ++compared;
                }
        EXPECT_GT(compared, 0);
    };

    MoveTo(135, 210);
    EXPECT_EQ(Form->HoverPos(), QPoint(120, 200));
    Frame();
    expectRaisedCottage();

    ClickField(135, 210);
    EXPECT_EQ(Cell(3, 5), (TMapCell{0, 2, 0, 0, {0, 0}}));
    EXPECT_EQ(Form->SelectedCell(), QPoint(3, 5));
    EXPECT_EQ(StatusLines(), StatusOf(0, 2, 0, 0));
    MoveTo(300, 400);
    Frame();
    expectRaisedCottage();
    EXPECT_EQ(Pixel(140, 200), qRgb(255, 0, 0) & 0xFFFFFFu);
    EXPECT_EQ(Pixel(120, 220), qRgb(255, 0, 0) & 0xFFFFFFu);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Dialogs.SaveAnswer = folder.filePath(QStringLiteral("cottage.map"));
    Form->MSaveMap->trigger();
    QFile saved(folder.filePath(QStringLiteral("cottage.Map")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray stream = saved.readAll();
    ASSERT_GE(stream.size(), 6);
    EXPECT_EQ(static_cast<std::uint8_t>(stream[0]), 0x78);
    EXPECT_EQ(static_cast<std::uint8_t>(stream[1]), 0xDA);
    std::vector<std::uint8_t> expected(2356, 0);
    PutInt32(expected, 3 * 156 + 5 * 12 + 4, 2);
    EXPECT_EQ(Inflate(stream), expected);
    const int rate = static_cast<int>(std::lround(100.0 * static_cast<double>(stream.size()) / 2356.0));
    EXPECT_EQ(Dialogs.Informations, QStringList{QStringLiteral("Stream Compression Rate: %1 %").arg(rate)});
    EXPECT_TRUE(Dialogs.Criticals.isEmpty());
}

// The mouse-editing sequences one after the other, and the file they leave.
TEST_F(SessionTest, PickPlaceAndStampSequences)
{
    // Lay ground 3 at (4, 2) to have something to look at.
    ClickOn(Tool(QStringLiteral("tile_3")));
    ClickField(170, 95);

    // Pick mode: the pointer moves without a preview; a press only selects and lists.
    ClickOn(Form->Button1);
    EXPECT_EQ(Form->CurrentButton(), nullptr);
    MoveTo(170, 95);
    EXPECT_EQ(Form->MousePos(), QPoint(170, 95));
    EXPECT_EQ(Form->HoverPos(), QPoint(160, 80));
    ClickField(170, 95);
    EXPECT_EQ(Cell(4, 2), (TMapCell{3, 0, 0, 0, {0, 0}}));
    EXPECT_EQ(Form->SelectedCell(), QPoint(4, 2));
    EXPECT_EQ(StatusLines(), StatusOf(3, 0, 0, 0));

    // Placing player one: the cell stays as it is, the start moves, later presses only select.
    ClickOn(Form->btnSetPlayer1);
    ClickField(135, 210);
    EXPECT_FALSE(Form->SettingPlayer());
    EXPECT_EQ(Form->Document().FPlayers[0], (TPlayerStart{120, 200}));
    EXPECT_EQ(Cell(3, 5), TMapCell{});
    EXPECT_EQ(StatusLines(), StatusOf(0, 0, 0, 0));
    ClickField(45, 45);
    EXPECT_EQ(Form->Document().FPlayers[0], (TPlayerStart{120, 200}));
    EXPECT_EQ(Form->SelectedCell(), QPoint(1, 1));

    // A tool chosen while player two waits: the press stamps and places; the next only stamps.
    ClickOn(Form->btnSetPlayer2);
    ClickPage(1);
    ClickOn(Tool(QStringLiteral("building_2")));
    EXPECT_TRUE(Form->SettingPlayer());
    ClickField(290, 285);
    EXPECT_EQ(Cell(7, 7), (TMapCell{0, 2, 0, 0, {0, 0}}));
    EXPECT_EQ(Form->Document().FPlayers[1], (TPlayerStart{280, 280}));
    EXPECT_EQ(StatusLines(), StatusOf(0, 2, 0, 0));
    ClickField(330, 285);
    EXPECT_EQ(Cell(8, 7), (TMapCell{0, 2, 0, 0, {0, 0}}));
    EXPECT_EQ(Form->Document().FPlayers[1], (TPlayerStart{280, 280}));

    // Dragging beyond the right edge: the pointer follows, a press out there does nothing.
    QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(580, 100));
    EXPECT_EQ(Cell(14, 2), (TMapCell{0, 2, 0, 0, {0, 0}}));
    const TMapDocument stamped = Form->Document();
    const QStringList listed = StatusLines();
    MoveTo(650, 100);
    EXPECT_EQ(Form->MousePos(), QPoint(650, 100));
    EXPECT_EQ(Form->HoverPos(), QPoint(640, 80));
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, InWindow(650, 100));
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, InWindow(650, 100));
    QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(650, 100));
    EXPECT_EQ(Form->Document(), stamped);
    EXPECT_EQ(Form->SelectedCell(), QPoint(14, 2));
    EXPECT_EQ(StatusLines(), listed);

    // The file holds exactly these cells and starts.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Dialogs.SaveAnswer = folder.filePath(QStringLiteral("session"));
    Form->MSaveMap->trigger();
    QFile saved(folder.filePath(QStringLiteral("session.Map")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    std::vector<std::uint8_t> expected(2356, 0);
    PutInt32(expected, 4 * 156 + 2 * 12, 3);      // ground 3 at (4, 2)
    PutInt32(expected, 7 * 156 + 7 * 12 + 4, 2);  // building 2 at (7, 7)
    PutInt32(expected, 8 * 156 + 7 * 12 + 4, 2);  // building 2 at (8, 7)
    PutInt32(expected, 14 * 156 + 2 * 12 + 4, 2); // building 2 at (14, 2)
    PutInt32(expected, 2340, 120);
    PutInt32(expected, 2344, 200);
    PutInt32(expected, 2348, 280);
    PutInt32(expected, 2352, 280);
    EXPECT_EQ(Inflate(saved.readAll()), expected);
}

} // namespace
