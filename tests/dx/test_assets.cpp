// The pictures as stored: sizes, layout into patterns, keys, and the pixels that are fixed.
#include "AssetPicture.h"
#include "SheetTable.h"
#include "TDXImageList.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The fuchsia key as it appears in the pictures' pixels.
const QColor Key(255, 0, 255);

// The length is passed explicitly because a string_view need not end in a null character. A path
// that cannot be read gives a null image.
QImage Load(std::string_view path)
{
    return QImage(QString::fromUtf8(path.data(), qsizetype(path.size())));
}

// Loads the picture of the first table entry with this name, or returns a null image when no entry
// matches.
QImage SheetPicture(const char *name)
{
    for (const TSheetInfo &info : SheetTable)
        if (info.Name == name)
            return Load(info.Picture);
    return {};
}

// What a sheet is expected to be as stored: its picture size, its pattern count and its colour
// key.
struct TSheetShape
{
    const char *Name;
    int Width, Height, Count;
    bool Transparent;
    TColor Key; ///< as stored: red + 256 * green + 65536 * blue
};

// The keys of the sheets drawn without one are stored all the same, and pinned as stored.
const TSheetShape Shapes[] = {
    {"tile", 200, 40, 5, false, 2740083},       {"building", 200, 56, 5, true, clFuchsia},
    {"box", 120, 44, 3, false, 34510},          {"boob", 160, 80, 8, true, clFuchsia},
    {"boom", 180, 45, 4, true, clFuchsia},      {"button", 108, 148, 4, false, 12415240},
    {"cursor", 32, 34, 1, true, clFuchsia},     {"dead", 124, 62, 2, true, clFuchsia},
    {"death", 350, 70, 5, true, clFuchsia},     {"dialog", 452, 259, 1, false, clFuchsia},
    {"eye", 144, 57, 3, true, clFuchsia},       {"flag", 460, 69, 2, true, clFuchsia},
    {"goods", 400, 45, 10, true, clFuchsia},    {"player1", 192, 224, 16, true, clFuchsia},
    {"player2", 192, 228, 16, true, clFuchsia}, {"wing", 240, 150, 12, true, clFuchsia},
};

// Shapes must follow SheetTable's order, since item i of the list is checked against Shapes[i]. If
// the last pattern reaches the right and bottom edges, the patterns divide the picture exactly:
// for example, tile is 200 × 40 with 5 patterns, so its last one spans x 160..199.
TEST(Assets, EverySheetHasItsSizeKeyAndPatternsInListOrder)
{
    ASSERT_EQ(std::size(Shapes), SheetTable.size());
    const auto list = TDXImageList::FromSheetTable();
    for (std::size_t i = 0; i < SheetTable.size(); ++i) {
        const TSheetShape &want = Shapes[i];
        const TPictureCollectionItem &item = list->Items()[i];
        SCOPED_TRACE(want.Name);
        EXPECT_EQ(item.Name, QString::fromLatin1(want.Name));
        EXPECT_EQ(item.Picture.size(), QSize(want.Width, want.Height));
        // Without an alpha channel, every pixel is an opaque colour that can be compared exactly
        // with the key.
        EXPECT_FALSE(item.Picture.hasAlphaChannel());
        EXPECT_EQ(item.PatternCount(), want.Count);
        const QRect last = item.PatternRect(want.Count - 1);
        EXPECT_EQ(last.right(), want.Width - 1) << "a remainder column is left over";
        EXPECT_EQ(last.bottom(), want.Height - 1) << "a remainder row is left over";
        EXPECT_EQ(item.Transparent, want.Transparent);
        EXPECT_EQ(item.TransparentColor, want.Key);
        EXPECT_FALSE(item.SystemMemory);
    }
}

TEST(Assets, PicturesThatAreNotSheetsHaveTheirSizesAndFormats)
{
    // The backdrop is a full 800 × 600 screen with no alpha.
    const QImage backdrop = Load(BackdropPicture);
    EXPECT_EQ(backdrop.size(), QSize(800, 600));
    EXPECT_FALSE(backdrop.hasAlphaChannel());

    const QImage icon = Load(IconPicture);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // The icon stays indexed with at most 16 colours.
    ASSERT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 16);
}

// An antialiased edge against the key leaves colours close to it; drawn without blending,
// a keyed sheet has only the key itself and colours far from it.
int NearKeyPixels(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Squared distance from fuchsia (255, 0, 255). For example, (250, 10, 250) gives 25 +
            // 100 + 25 = 150, which counts. The exact key gives 0 and does not count, nor does
            // anything at 96 or farther.
            const int dr = 255 - c.red(), dg = c.green(), db = 255 - c.blue();
            const int distance2 = dr * dr + dg * dg + db * db;
            count += (distance2 > 0 && distance2 < 96 * 96) ? 1 : 0;
        }
    return count;
}

// For every keyed sheet: the key is fuchsia, no pixel lies near it, and every pattern has some key
// pixels. Only pattern 3 of boob is key throughout.
TEST(Assets, KeyedSheetsHaveKeyAroundFiguresAndNoFringe)
{
    const auto list = TDXImageList::FromSheetTable();
    for (const TPictureCollectionItem &item : list->Items()) {
        if (!item.Transparent)
            continue;
        SCOPED_TRACE(item.Name.toStdString());
        EXPECT_EQ(item.TransparentColor, clFuchsia);
        EXPECT_EQ(NearKeyPixels(item.Picture), 0);
        for (int i = 0; i < item.PatternCount(); ++i) {
            const QImage pattern = item.Picture.copy(item.PatternRect(i));
            int keyed = 0;
            for (int y = 0; y < pattern.height(); ++y)
                for (int x = 0; x < pattern.width(); ++x)
                    keyed += pattern.pixelColor(x, y) == Key ? 1 : 0;
            const bool emptyBlastCell = item.Name == QLatin1String("boob") && i == 3;
            EXPECT_GT(keyed, 0) << "pattern " << i;
            // A pattern made entirely of key is allowed only for boob's pattern 3.
            EXPECT_EQ(keyed == pattern.width() * pattern.height(), emptyBlastCell) << "pattern " << i;
        }
    }
}

using TPixelRule = std::function<QColor(int x, int y)>;

// Checks the 40 × 40 block at column left, row 0. The ASSERT ends this helper at the first wrong
// pixel instead of reporting 1600 of them.
void ExpectPattern(const QImage &sheet, int left, const TPixelRule &rule)
{
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(sheet.pixelColor(left + x, y), rule(x, y)) << "at " << x << "," << y;
}

TEST(Assets, RoadTilesHaveTheirExactPixels)
{
    const QImage tile = SheetPicture("tile");
    const QColor road(156, 154, 156);
    const QColor mark(231, 223, 231);
    auto within = [](int v, int from, int to) { return v >= from && v <= to; };
    // Pattern 2 is plain road. Pattern 3 has a 5 × 20 mark at x 18..22, y 10..29. Pattern 4 has
    // marked bands over rows 0..7 and 33..39 and marked bars over columns 7..14 and 25..32.
    const std::pair<int, TPixelRule> cases[] = {
        {2, [&](int, int) { return road; }},
        {3, [&](int x, int y) { return within(x, 18, 22) && within(y, 10, 29) ? mark : road; }},
        {4,
         [&](int x, int y) {
             const bool band = within(y, 0, 7) || within(y, 33, 39);
             const bool bar = within(x, 7, 14) || within(x, 25, 32);
             return band || bar ? mark : road;
         }},
    };
    for (const auto &[index, rule] : cases) {
        SCOPED_TRACE(index);
        // Tile patterns are 40 wide, so pattern i starts at column i * 40.
        ExpectPattern(tile, index * 40, rule);
    }
}

TEST(Assets, BackdropFieldIsExactlyTheWhiteRectangle)
{
    const QImage backdrop = Load(BackdropPicture);
    // QRect's right edge is left + width − 1: 19 + 600 − 1 = 618 and 40 + 520 − 1 = 559.
    const QRect field(19, 40, 600, 520);
    ASSERT_EQ(field.bottomRight(), QPoint(618, 559));
    // The ring one pixel outside the field must have no white pixel, and every pixel inside it
    // must be white.
    const QRect around = field.adjusted(-1, -1, 1, 1);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const bool white = backdrop.pixelColor(x, y) == QColor(Qt::white);
            ASSERT_EQ(white, field.contains(x, y)) << "at " << x << "," << y;
        }
}

// The average of lightnessF, which runs from 0 to 1, over every pixel of the area.
double MeanLightness(const QImage &picture, const QRect &area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += picture.pixelColor(x, y).lightnessF();
    return sum / (area.width() * area.height());
}

TEST(Assets, ObjectsStandOnTheirBottomEdgeAndBoxesHaveADarkerFront)
{
    const QImage building = SheetPicture("building");
    // Row 55 is the bottom row of the 56-high building sheet; each 40-wide pattern needs more than
    // 4 non-key pixels there.
    for (int i = 0; i < 5; ++i) {
        int standing = 0;
        for (int x = 0; x < 40; ++x)
            standing += building.pixelColor(i * 40 + x, 55) != Key ? 1 : 0;
        EXPECT_GT(standing, 4) << "building " << i << " floats above its bottom row";
    }
    // Rows 29..43, the lower 15 of the box's 44, must be darker on average than rows 0..28.
    const QImage box = SheetPicture("box");
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(MeanLightness(box, QRect(i * 40, 29, 40, 15)), MeanLightness(box, QRect(i * 40, 0, 40, 29)))
            << "box " << i;
}

} // namespace

namespace
{

// Start-up reads the pictures from their decoded twins: they must be the PNGs' own pixels.
TEST(Assets, DecodedPicturesHoldExactlyThePixelsOfTheirPngs)
{
    // Covers the backdrop, the icon and every sheet in the table.
    std::vector<std::string_view> pictures{BackdropPicture, IconPicture};
    for (const TSheetInfo &info : SheetTable)
        pictures.push_back(info.Picture);
    for (const std::string_view picture : pictures) {
        SCOPED_TRACE(std::string(picture));
        const QImage png = Load(picture);
        const QImage asset = AssetPicture(picture);
        ASSERT_FALSE(png.isNull());
        // Both images are converted to RGB32 first, so only the pixels count and not the stored
        // format.
        EXPECT_EQ(asset.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(AssetPicture(IconPicture).format(), QImage::Format_Indexed8) << "the icon is kept as its PNG";
    // An asset path that does not exist gives a null image.
    EXPECT_TRUE(AssetPicture(":/assets/none.png").isNull());
}

TEST(Assets, AListOfSomeSheetsLoadsOnlyThoseInTableOrder)
{
    // The names come in any order, and unknown ones are skipped: "nothing" matches no sheet. The
    // list comes out in table order, with tile before cursor.
    const std::string_view names[] = {"cursor", "tile", "nothing"};
    const auto list = TDXImageList::FromSheetTable(names);
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(list->Items()[0].Name, QStringLiteral("tile"));
    EXPECT_EQ(list->Items()[1].Name, QStringLiteral("cursor"));
    // Find ignores case here as well.
    EXPECT_EQ(list->Find(QStringLiteral("CURSOR")).Picture.size(), QSize(32, 34));
}

} // namespace
