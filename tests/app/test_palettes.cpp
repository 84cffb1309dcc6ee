// The tool buttons cut from the strips, and choosing a tool.

#include "EditorFixture.h"

#include <QLabel>

#include <cstdlib>

namespace
{

using PaletteTest = EditorTest;

// One page of tool buttons: the page index in PageControl1, how many buttons it holds, the glyph
// size W by H, and the key colour that is left out of that page's glyphs.
struct Palette
{
    const char *prefix;
    int page;
    int count;
    int W;
    int H;
    QRgb key;
};

const Palette Palettes[] = {
    {"tile", 0, 5, 40, 40, qRgb(0, 0, 0)},
    {"building", 1, 5, 40, 56, qRgb(255, 0, 255)},
    {"box", 2, 3, 40, 40, qRgb(0, 0, 0)},
};

// Turns the zero-based index k into the one-based object name, so k = 0 on the building page gives
// "building_1".
QString ToolName(const Palette &palette, int k)
{
    return QStringLiteral("%1_%2").arg(QLatin1StringView(palette.prefix)).arg(k + 1);
}

TEST_F(PaletteTest, EachPageHoldsItsButtonsSideBySideCentredOnThePage)
{
    for (const Palette &palette : Palettes) {
        SCOPED_TRACE(palette.prefix);
        QWidget *page = Form->PageControl1->widget(palette.page);
        // The page is shown before its height is read, because the centring below depends on that
        // height.
        Form->PageControl1->setCurrentWidget(page); // a page gets its size when it shows
        EXPECT_EQ(page->findChildren<TToolButton *>().size(), palette.count);
        // Centres the glyph height on the page with integer halves: a 100-pixel-high page and H =
        // 56 give 50 - 28 = 22.
        const int top = std::abs(page->height() / 2 - palette.H / 2);
        for (int k = 0; k < palette.count; ++k) {
            TToolButton *tool = Tool(ToolName(palette, k));
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(tool->parentWidget(), page);
            EXPECT_EQ(tool->Tag, k + 1);
            // Each button is one pixel wider and taller than its glyph and sits edge to edge, so
            // building k = 2 starts at x = 82 and is 41 by 57.
            EXPECT_EQ(tool->geometry(), QRect((palette.W + 1) * k, top, palette.W + 1, palette.H + 1));
            EXPECT_TRUE(tool->text().isEmpty());
            EXPECT_TRUE(tool->isVisibleTo(page));
            EXPECT_EQ(tool->Glyph().size(), QSize(palette.W, palette.H));
        }
    }
    // The form holds 5 + 5 + 3 = 13 buttons in all, so no button exists off these pages.
    EXPECT_EQ(Form->findChildren<TToolButton *>().size(), 13);
}

TEST_F(PaletteTest, GlyphIsAPlainCopyOfItsPieceOfTheStrip)
{
    const QImage strip = Form->Image3->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // The box strip is three 40-wide glyphs side by side, hence 120 wide.
    ASSERT_EQ(strip.size(), QSize(120, 44));
    const QImage glyph = Tool(QStringLiteral("box_2"))->Glyph().convertToFormat(QImage::Format_RGB32);
    // box_2 is k = 1, so its piece starts at x = 40 and must match the strip pixel for pixel.
    EXPECT_EQ(glyph, strip.copy(40, 0, 40, 40));
}

// The key colour is left out of the face: no key pixel of a glyph reaches the screen.
TEST_F(PaletteTest, KeyPixelsOfTheGlyphShowTheButtonFace)
{
    // Counts the key pixels it checks, so the test fails at the end rather than passing when no
    // glyph holds the key colour.
    int keyPixels = 0;
    for (const Palette &palette : Palettes) {
        Form->PageControl1->setCurrentIndex(palette.page);
        for (int k = 0; k < palette.count; ++k) {
            TToolButton *tool = Tool(ToolName(palette, k));
            const QImage shown = tool->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage glyph = tool->Glyph().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < glyph.height(); ++y) {
                for (int x = 0; x < glyph.width(); ++x) {
                    if (glyph.pixel(x, y) != palette.key)
                        continue;
                    ++keyPixels;
                    // The grabbed button is read at the glyph's own coordinates, so this compares
                    // each key pixel with what the button shows at that same spot.
                    ASSERT_NE(shown.pixel(x, y), palette.key)
                        << ToolName(palette, k).toStdString() << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_GT(keyPixels, 0);
}

TEST_F(PaletteTest, PressedLookIsOnePerPageAndTheToolIsTheLastClicked)
{
    const auto checked = [this](const char *name) { return Tool(QLatin1StringView(name))->isChecked(); };
    const auto current = [this] {
        return Form->CurrentButton() ? Form->CurrentButton()->objectName() : QStringLiteral("none");
    };

    ClickTool(QStringLiteral("tile_2"));
    ClickTool(QStringLiteral("building_4"));
    // Each page keeps its own pressed button, so choosing on the building page leaves tile_2
    // pressed.
    EXPECT_TRUE(checked("tile_2"));
    EXPECT_TRUE(checked("building_4"));
    EXPECT_EQ(current(), QStringLiteral("building_4"));

    ClickTool(QStringLiteral("building_1"));
    EXPECT_FALSE(checked("building_4"));
    EXPECT_TRUE(checked("building_1"));
    EXPECT_TRUE(checked("tile_2"));

    // Clicking an already pressed tool keeps it pressed; only the current tool follows the clicks.
    ClickTool(QStringLiteral("tile_2"));
    ClickTool(QStringLiteral("building_1"));
    EXPECT_TRUE(checked("building_1"));
    EXPECT_EQ(current(), QStringLiteral("building_1"));

    // Button1 leaves no current tool but keeps each page's pressed look.
    Click(Form->Button1);
    EXPECT_EQ(current(), QStringLiteral("none"));
    EXPECT_TRUE(checked("building_1"));
    EXPECT_TRUE(checked("tile_2"));

    ClickTool(QStringLiteral("tile_2"));
    EXPECT_EQ(current(), QStringLiteral("tile_2"));
}

TEST_F(PaletteTest, OnlyTheLeftButtonChoosesATool)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        ClickTool(QStringLiteral("building_2"), button);
        EXPECT_FALSE(Tool(QStringLiteral("building_2"))->isChecked());
        // Right and middle clicks leave the starting tool, box_3, as the current one.
        EXPECT_EQ(Form->CurrentButton(), Tool(QStringLiteral("box_3")));
    }
}

TEST_F(PaletteTest, ChangingThePageKeepsTheTool)
{
    ClickTool(QStringLiteral("building_4"));
    // Visits every page, ending on the building page, to show that switching pages does not reset
    // the chosen tool.
    for (int page : {2, 0, 1})
        Form->PageControl1->setCurrentIndex(page);
    EXPECT_EQ(Form->CurrentButton(), Tool(QStringLiteral("building_4")));
}

} // namespace
