// Finding sheets, numbering their patterns, and drawing them clipped and keyed.
#include "EPictureCollectionError.h"
#include "TDXImageList.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <climits>

namespace
{

// A made-up sheet with the given pattern size and a fuchsia key; transparent chooses whether that
// key is skipped when drawing.
TSheetInfo SheetInfo(int patternWidth, int patternHeight, bool transparent = false)
{
    return {"made", "", patternWidth, patternHeight, transparent, clFuchsia, false};
}

// Every pixel different, so a misplaced copy cannot go unnoticed; one pixel in seven keyed.
QImage NumberedPicture(int width, int height)
{
    // Pixel (x, y) is (x, y, 77) unless (x + y) % 7 == 0, which makes it fuchsia. For example, (1,
    // 0) is (1, 0, 77), and (0, 0) and (3, 4) are keyed.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (x + y) % 7 == 0 ? qRgb(255, 0, 255) : qRgb(x, y, 77));
    return picture;
}

QImage Destination(int width, int height)
{
    // A solid colour that no picture pixel checked here matches, so any pixel left undrawn stands
    // out.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    return image;
}

// One full list is loaded for the whole suite. Tests that only find and read use it directly,
// while tests that prepare or draw take their own copy.
class ImageList : public ::testing::Test
{
protected:
    // release hands ownership to the raw pointer, and TearDownTestSuite deletes it.
    static void SetUpTestSuite() { FList = TDXImageList::FromSheetTable().release(); }
    static void TearDownTestSuite() { delete FList; }
    static TDXImageList *FList;
};
TDXImageList *ImageList::FList = nullptr;

TEST_F(ImageList, FindsSheetsIgnoringCase)
{
    const std::pair<const char *, const char *> same[] = {
        {"Tile", "tile"}, {"CURSOR", "cursor"}, {"bUiLdInG", "building"}, {"Player2", "player2"}};
    for (const auto &[asked, stored] : same) {
        const TPictureCollectionItem &found = FList->Find(QString::fromLatin1(asked));
        // The same address shows that both spellings find one stored item, and the item keeps its
        // stored name.
        EXPECT_EQ(&found, &FList->Find(QString::fromLatin1(stored))) << asked;
        EXPECT_EQ(found.Name, QString::fromLatin1(stored));
    }
}

TEST_F(ImageList, UnknownNameRaisesWithTheNameAsAsked)
{
    // A trailing space, an empty name and non-ASCII text must all fail, and each appears in the
    // message exactly as asked.
    for (const QString &name : {QStringLiteral("tiles"), QStringLiteral("Tile "), QString(), QStringLiteral("地图")}) {
        try {
            FList->Find(name);
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const EPictureCollectionError &error) {
            EXPECT_EQ(std::string(error.what()), "Image '" + name.toStdString() + "' not found");
        }
    }
}

TEST_F(ImageList, PatternRectanglesRunRowByRow)
{
    struct TCase
    {
        const char *Sheet;
        int Index;
        QRect Rect;
    };
    // Patterns run left to right, then down. player1 is 192 × 224 with 48 × 56 patterns, so it has
    // 4 per row: index 5 is column 1, row 1, at (48, 56), and index 15 is column 3, row 3, at
    // (144, 168). Out-of-range indices give a null QRect.
    const TCase cases[] = {
        {"player1", 5, QRect(48, 56, 48, 56)},
        {"player1", 15, QRect(144, 168, 48, 56)},
        {"button", 0, QRect(0, 0, 108, 37)},
        {"button", 3, QRect(0, 111, 108, 37)},
        {"cursor", 0, QRect(0, 0, 32, 34)},
        {"dialog", 0, QRect(0, 0, 452, 259)},
        {"tile", 4, QRect(160, 0, 40, 40)},
        {"tile", 5, QRect()},
        {"box", -1, QRect()},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FList->Find(QString::fromLatin1(c.Sheet)).PatternRect(c.Index), c.Rect) << c.Sheet << " " << c.Index;
    // The cursor's stored pattern height of 0 is kept, while its rectangle uses the full height of
    // 34.
    EXPECT_EQ(FList->Find(QStringLiteral("cursor")).PatternHeight, 0) << "kept as stored";
}

TEST(PatternNumbering, FollowsTheEffectiveSizeAndDropsRemainders)
{
    struct TCase
    {
        int PictureWidth, PictureHeight, PatternWidth, PatternHeight, Count;
        QRect Last;
    };
    // A pattern size of 0 means the picture's full width or height. The count is (width / pattern
    // width) × (height / pattern height), rounded down, so 130 × 90 by 40 gives 3 × 2 = 6. The
    // last index, 5, is column 2, row 1, at (80, 40). With a count of 0, index −1 gives a null
    // rectangle.
    const TCase cases[] = {
        {130, 40, 40, 40, 3, QRect(80, 0, 40, 40)},  // pixels 120..129 belong to no pattern
        {130, 90, 40, 40, 6, QRect(80, 40, 40, 40)}, // nor does the bottom remainder
        {120, 80, 0, 40, 2, QRect(0, 40, 120, 40)},  // 0 wide: the full width
        {120, 80, 120, 80, 1, QRect(0, 0, 120, 80)}, // the pattern is the whole picture
        {120, 80, 0, 0, 1, QRect(0, 0, 120, 80)},
        {30, 40, 40, 40, 0, QRect()}, // narrower than one pattern
        {0, 0, 40, 40, 0, QRect()},   // no picture at all
    };
    for (const TCase &c : cases) {
        const TPictureCollectionItem item(SheetInfo(c.PatternWidth, c.PatternHeight),
                                          NumberedPicture(c.PictureWidth, c.PictureHeight));
        SCOPED_TRACE(testing::Message() << c.PictureWidth << "x" << c.PictureHeight << " by " << c.PatternWidth << "x"
                                        << c.PatternHeight);
        EXPECT_EQ(item.PatternCount(), c.Count);
        EXPECT_EQ(item.PatternRect(c.Count - 1), c.Last);
        EXPECT_EQ(item.PatternRect(c.Count), QRect());
    }
}

// What drawing must produce, pixel by pixel: inside the placed rectangle the pattern's
// pixel unless it is the key of a keyed sheet, the destination's own pixel everywhere else.
QImage ExpectedDrawing(const QImage &before, const TPictureCollectionItem &item, int x, int y, int index)
{
    QImage want = before.copy();
    const QRect source = item.PatternRect(index);
    const QImage picture = item.Picture.convertToFormat(QImage::Format_RGB32);
    for (int dy = 0; dy < want.height(); ++dy)
        for (int dx = 0; dx < want.width(); ++dx) {
            // Places reach INT_MIN and INT_MAX, where dx − x would overflow an int, so the offsets
            // are computed in long long.
            const long long sx = (long long)dx - x, sy = (long long)dy - y;
            if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height())
                continue;
            const QRgb pixel = picture.pixel(source.x() + int(sx), source.y() + int(sy));
            // The key is left out only for a keyed sheet. A plain sheet copies fuchsia like any
            // other colour.
            if (!(item.Transparent && pixel == qRgb(255, 0, 255)))
                want.setPixel(dx, dy, pixel);
        }
    return want;
}

// `drawn` where `clip` lies, `before` everywhere else.
QImage InsideOnly(const QImage &before, const QImage &drawn, const QRect &clip)
{
    QImage want = before.copy();
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (clip.contains(x, y))
                want.setPixel(x, y, drawn.pixel(x, y));
    return want;
}

TEST(PatternDrawing, ClipsOnEveryEdgeAndToTheClipAndSkipsTheKeyOnlyWhenKeyed)
{
    struct TPlace
    {
        int X, Y;
    };
    // The places run partly off each edge, fully outside, and out to the int extremes. Pattern 6
    // of a 200 × 112 sheet with 40 × 56 patterns (5 per row) is column 1, row 1, at (40, 56).
    const TPlace places[] = {{20, -16}, {590, 7}, {-30, -30},   {595, 515},         {-39, 480}, {600, 0},
                             {0, 520},  {-40, 0}, {INT_MIN, 3}, {INT_MAX, INT_MAX}, {100, 100}};
    // Inside the pattern at (100, 100), across the destination's corner, and empty.
    const QRect clips[] = {QRect(110, 120, 13, 9), QRect(580, 500, 100, 100), QRect(-20, -20, 50, 30),
                           QRect(100, 100, 0, 0)};
    for (const bool keyed : {false, true}) {
        TPictureCollectionItem item(SheetInfo(40, 56, keyed), NumberedPicture(200, 112));
        // Draw does nothing until the item is prepared for the destination's format.
        item.Prepare(QImage::Format_RGB32);
        for (const TPlace &at : places) {
            SCOPED_TRACE(testing::Message() << (keyed ? "keyed " : "plain ") << at.X << "," << at.Y);
            const QImage before = Destination(600, 520);
            QImage image = before.copy();
            const QImage want = ExpectedDrawing(image, item, at.X, at.Y, 6);
            item.Draw(image, at.X, at.Y, 6);
            EXPECT_TRUE(image == want);
            for (const QRect &clip : clips) {
                SCOPED_TRACE(testing::Message() << "clipped to " << clip.x() << "," << clip.y() << " " << clip.width()
                                                << "x" << clip.height());
                QImage clipped = before.copy();
                item.Draw(clipped, at.X, at.Y, 6, clip);
                // With a clip, the result must match the unclipped drawing inside the clip and
                // stay untouched everywhere else. An empty clip therefore changes nothing.
                EXPECT_TRUE(clipped == InsideOnly(before, want, clip));
            }
        }
    }
}

TEST_F(ImageList, RealSheetsDrawClippedAndKeyedOntoTheBackBuffer)
{
    TDXImageList list = *TDXImageList::FromSheetTable();
    list.Prepare(QImage::Format_RGB32);
    struct TCase
    {
        const char *Sheet;
        int X, Y, Index;
    };
    // Each real sheet is placed so it hangs over one edge of the 600 × 520 destination.
    const TCase cases[] = {{"building", 200, -16, 2},
                           {"building", 590, 100, 4},
                           {"box", 590, -4, 1},
                           {"tile", -25, 500, 0},
                           {"cursor", 597, 517, 0}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sheet << " " << c.Index << " at " << c.X << "," << c.Y);
        const TPictureCollectionItem &item = list.Find(QString::fromLatin1(c.Sheet));
        QImage image = Destination(600, 520);
        const QImage want = ExpectedDrawing(image, item, c.X, c.Y, c.Index);
        item.Draw(image, c.X, c.Y, c.Index);
        EXPECT_TRUE(image == want);
    }
}

TEST_F(ImageList, KeyedPatternKeepsTheDestinationWhereFuchsiaAndPlainReplacesAll)
{
    // The list is copied from a new load so that preparing it leaves the shared suite list as
    // loaded.
    TDXImageList list = *TDXImageList::FromSheetTable();
    list.Prepare(QImage::Format_RGB32);
    const QColor ground(10, 200, 30);

    QImage small = Destination(40, 56);
    list.Find(QStringLiteral("building")).Draw(small, 0, 0, 0);
    const QImage building = list.Find(QStringLiteral("building")).Picture;
    int kept = 0;
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool key = building.pixelColor(x, y) == QColor(255, 0, 255);
            EXPECT_EQ(small.pixelColor(x, y), key ? ground : building.pixelColor(x, y));
            kept += key ? 1 : 0;
        }
    // At least 160 key pixels kept the ground, so the check above is not met by chance.
    EXPECT_GT(kept, 40 * 4);

    QImage boxed = Destination(40, 44);
    list.Find(QStringLiteral("box")).Draw(boxed, 0, 0, 2);
    // The box sheet is not keyed, so pattern 2, columns 80..119, replaces the destination whole.
    EXPECT_TRUE(boxed ==
                list.Find(QStringLiteral("box")).Picture.copy(80, 0, 40, 44).convertToFormat(QImage::Format_RGB32));
}

TEST_F(ImageList, DrawsNothingBeforePrepareOrOutOfRange)
{
    TDXImageList list = *TDXImageList::FromSheetTable();
    const QImage untouched = Destination(600, 520);
    QImage image = untouched;
    // The first draw happens before Prepare, and the second after a Restore that has nothing to
    // rebuild; neither may touch the image.
    list.Find(QStringLiteral("tile")).Draw(image, 0, 0, 0);
    list.Restore(); // nothing to restore yet: still unprepared
    list.Find(QStringLiteral("tile")).Draw(image, 0, 0, 0);
    EXPECT_TRUE(image == untouched) << "drawn before prepare";

    list.Prepare(QImage::Format_RGB32);
    // Past the last pattern and below zero, for sheets of 5, 3 and 1 patterns.
    const std::pair<const char *, int> outOfRange[] = {{"tile", 5}, {"tile", -1}, {"box", 3}, {"cursor", 1}};
    for (const auto &[sheet, index] : outOfRange) {
        list.Find(QString::fromLatin1(sheet)).Draw(image, 0, 0, index);
        EXPECT_TRUE(image == untouched) << sheet << " " << index;
    }
    QImage otherFormat(600, 520, QImage::Format_RGB888);
    otherFormat.fill(Qt::black);
    // The list is prepared for RGB32, so an RGB888 destination is left as it was.
    list.Find(QStringLiteral("tile")).Draw(otherFormat, 0, 0, 0);
    EXPECT_EQ(otherFormat.pixelColor(5, 5), QColor(Qt::black)) << "drawn onto a foreign format";
}

TEST_F(ImageList, RestoreRebuildsTheDrawingCopies)
{
    TDXImageList list = *TDXImageList::FromSheetTable();
    list.Prepare(QImage::Format_RGB32);
    list.Restore();
    QImage image = Destination(40, 40);
    list.Find(QStringLiteral("tile")).Draw(image, 0, 0, 2);
    // Road grey is the colour of tile pattern 2 throughout, so its centre shows that drawing still
    // works after Restore.
    EXPECT_EQ(image.pixelColor(20, 20), QColor(156, 154, 156));
}

TEST(ImageListAdd, ASheetAddedLaterIsPreparedAndTheFirstOfANameIsFound)
{
    TDXImageList list;
    list.Prepare(QImage::Format_RGB32);
    // A pattern size of 0 × 0 makes each of these pictures a single pattern.
    list.Add(TPictureCollectionItem({"Sheet", "", 0, 0, false, 0, false}, NumberedPicture(4, 4)));
    list.Add(TPictureCollectionItem({"SHEET", "", 0, 0, false, 0, false}, NumberedPicture(6, 6)));

    ASSERT_EQ(list.Items().size(), 2u);
    // Find ignores case and returns the first item added with a matching name, so the 4 × 4
    // "Sheet" wins over "SHEET".
    const TPictureCollectionItem &found = list.Find(QStringLiteral("sheet"));
    EXPECT_EQ(found.Name, QStringLiteral("Sheet"));
    QImage image = Destination(4, 4);
    found.Draw(image, 0, 0, 0);
    EXPECT_TRUE(image == NumberedPicture(4, 4)) << "added after prepare, yet not drawn";
}

TEST(PatternDrawing, KeyIsComparedInThePreparedFormat)
{
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        // The source is RGB888 while the drawing copy is in the prepared format, so the key check
        // must be made on pixels in that format.
        TPictureCollectionItem item(SheetInfo(0, 0, true),
                                    NumberedPicture(8, 8).convertToFormat(QImage::Format_RGB888));
        item.Prepare(format);
        QImage image(8, 8, format);
        image.fill(QColor(1, 2, 3));
        item.Draw(image, 0, 0, 0);
        // Pixel (0, 0) is the key and leaves the fill colour; pixel (1, 0) is (1, 0, 77) and is
        // drawn.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(1, 2, 3)) << "key drawn in format " << format;
        EXPECT_EQ(image.pixelColor(1, 0), QColor(1, 0, 77)) << "pixel skipped in format " << format;
    }
    TPictureCollectionItem item(SheetInfo(0, 0), NumberedPicture(8, 8));
    // A 16-bit format is refused with invalid_argument.
    EXPECT_THROW(item.Prepare(QImage::Format_RGB16), std::invalid_argument);
}

// 256 entries of 4 bytes each, in blue, green, red, zero order as in a Windows RGBQUAD. Entries
// 0..7 and 248..255 hold the sixteen standard colours, and every other entry is black.
TEST(ColorTable, HoldsTheSixteenStandardColoursAndBlackElsewhere)
{
    const std::pair<int, QRgb> standard[] = {
        {0, qRgb(0, 0, 0)},         {1, qRgb(128, 0, 0)},     {2, qRgb(0, 128, 0)},     {3, qRgb(128, 128, 0)},
        {4, qRgb(0, 0, 128)},       {5, qRgb(128, 0, 128)},   {6, qRgb(0, 128, 128)},   {7, qRgb(192, 192, 192)},
        {248, qRgb(128, 128, 128)}, {249, qRgb(255, 0, 0)},   {250, qRgb(0, 255, 0)},   {251, qRgb(255, 255, 0)},
        {252, qRgb(0, 0, 255)},     {253, qRgb(255, 0, 255)}, {254, qRgb(0, 255, 255)}, {255, qRgb(255, 255, 255)}};
    const TColorTable table = TDXImageList::FromSheetTable()->BuildColorTable();
    for (int entry = 0; entry < 256; ++entry) {
        QRgb want = qRgb(0, 0, 0);
        for (const auto &[index, color] : standard)
            if (index == entry)
                want = color;
        // Entry n starts at byte n × 4, so entry 253, fuchsia, starts at byte 1012.
        const auto at = std::size_t(entry) * 4;
        EXPECT_EQ(table[at], qBlue(want)) << entry;
        EXPECT_EQ(table[at + 1], qGreen(want)) << entry;
        EXPECT_EQ(table[at + 2], qRed(want)) << entry;
        EXPECT_EQ(table[at + 3], 0) << entry;
    }
}

} // namespace
