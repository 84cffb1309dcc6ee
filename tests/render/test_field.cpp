/*
 * Tests how a map document is rendered as a field. It covers the grid on an empty map, how far
 * tall sheets reach above their cell, and objects drawn from the pattern their cell selects. It
 * also covers values out of range, clipped player-start markers and a missing sheet. The sheets
 * are loaded once for the suite and each test edits its own document. Results are checked with
 * CompareSprite against the sheet's own pixels and with LitOutside, which counts non-black pixels
 * outside an allowed rectangle.
 */
#include "FieldDrawing.h"
#include "SheetPixels.h"

#include "EPictureCollectionError.h"
#include "MapGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace
{

// Black is the empty field and Blue the grid and marker frames.
const QRgb Black = qRgb(0, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// True on the one-pixel ring round each cell. With the 40-pixel cells the coordinates here use,
// that means x or y modulo 40 is 0 or 39.
bool OnCellBorder(QPoint p)
{
    const int x = p.x() % CellSize;
    const int y = p.y() % CellSize;
    return x == 0 || x == CellSize - 1 || y == 0 || y == CellSize - 1;
}

// Images is static and shared by every test in the suite, while Doc is a fresh default document
// for each test.
class Field : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Images = TDXImageList::FromSheetTable();
        // Converting the sheets to RGB32 once lets drawn pixels be compared with sheet pixels
        // directly.
        Images->Prepare(QImage::Format_RGB32);
    }
    static void TearDownTestSuite() { Images.reset(); }

    static const TPictureCollectionItem &Sheet(const char *name) { return Images->Find(QString::fromLatin1(name)); }
    QImage Draw(bool grid, bool players = false) const
    {
        return RenderField(Doc, *Images, TFieldOptions{grid, players});
    }
    // The map is indexed by column first, then row.
    TMapCell &Cell(int col, int row) { return Doc.FMap[col][row]; }

    static inline std::unique_ptr<TDXImageList> Images;
    TMapDocument Doc;
};

// Every pixel must be blue on a cell border and black elsewhere; the count of wrong pixels must be
// zero.
TEST_F(Field, EmptyMapWithGridIsOneBlueFramePerCellOnBlack)
{
    const QImage field = Draw(true);
    ASSERT_EQ(field.size(), QSize(FieldWidth, FieldHeight));
    int wrong = 0;
    for (int y = 0; y < FieldHeight; ++y)
        for (int x = 0; x < FieldWidth; ++x)
            if (field.pixel(x, y) != (OnCellBorder(QPoint(x, y)) ? Blue : Black))
                ++wrong;
    EXPECT_EQ(wrong, 0);
}

// The lift is how far a sheet's patterns reach above their cell: 16 pixels for buildings, 4 for
// boxes and none for tiles.
TEST_F(Field, LiftRaisesOnlyPatternsTallerThanACell)
{
    EXPECT_EQ(SheetLift(Sheet("building")), 16);
    EXPECT_EQ(SheetLift(Sheet("box")), 4);
    EXPECT_EQ(SheetLift(Sheet("tile")), 0);
}

// Object 2 with CanDestroy 0 selects building pattern 1. In column 2 it starts at x 80 and is
// lifted to y -16, so its top 16 rows fall off the field. Nothing may light outside the cell.
TEST_F(Field, BuildingInRowZeroShowsOnlyItsLowerRows)
{
    Cell(2, 0).ObjectIndex = 2;
    const QImage field = Draw(false);
    // Key pixels must show the black background.
    const auto drawn = CompareSprite(field, Sheet("building"), 1, QPoint(80, -16), field.rect(), Black);
    EXPECT_EQ(drawn.Mismatches, 0);
    EXPECT_GT(drawn.Opaque, 0);
    EXPECT_EQ(LitOutside(field, QRect(80, 0, 40, 40)), 0);
}

struct RaisedCase
{
    const char *Sheet;
    int ObjectIndex;
    int CanDestroy;
    int Lift;
};

class RaisedObject : public Field, public ::testing::WithParamInterface<RaisedCase>
{};

// Cells (3, 4) and (3, 5) both have ground, the grid is on, and the object stands in (3, 5).
TEST_P(RaisedObject, CoversTheBottomRowsOfTheCellAboveIncludingItsGridLine)
{
    const RaisedCase &c = GetParam();
    Cell(3, 4).GroundIndex = 1;
    Cell(3, 5).GroundIndex = 1;
    Cell(3, 5).ObjectIndex = c.ObjectIndex;
    Cell(3, 5).CanDestroy = c.CanDestroy;
    const QImage field = Draw(true);
    const auto &sheet = Sheet(c.Sheet);
    // The sprite's top is the cell's top less the lift: 200 - 16 = 184 for the building.
    const QPoint at(120, 200 - c.Lift);

    // The lifted strip, rows 200 - lift to 199, must match the object. No key colour is given, so
    // key pixels are skipped.
    const auto overlap = CompareSprite(field, sheet, c.ObjectIndex - 1, at, QRect(120, 200 - c.Lift, 40, c.Lift));
    EXPECT_EQ(overlap.Mismatches, 0) << "the object lies over the cell above";
    // Row 199 is the cell above's bottom grid line, and the object must be drawn over it.
    const auto gridLine = CompareSprite(field, sheet, c.ObjectIndex - 1, at, QRect(120, 199, 40, 1));
    EXPECT_GT(gridLine.Opaque, 0) << "the grid line of the cell above is covered";
    EXPECT_EQ(gridLine.Mismatches, 0);

    // Ground 1 draws tile pattern 0. The part of the cell above that the object does not reach
    // must still show it, with grid pixels skipped and its side lines checked blue at row 170.
    const auto above = CompareSprite(field, Sheet("tile"), 0, QPoint(120, 160), QRect(120, 160, 40, 40 - c.Lift),
                                     std::nullopt, OnCellBorder);
    EXPECT_EQ(above.Mismatches, 0) << "the rest of the cell above keeps its ground";
    EXPECT_EQ(field.pixel(120, 170), Blue);
    EXPECT_EQ(field.pixel(159, 170), Blue);

    // In the object's own cell, the grid is drawn over the object, so border pixels are skipped in
    // the comparison and then checked blue.
    const auto own =
        CompareSprite(field, sheet, c.ObjectIndex - 1, at, QRect(120, 200, 40, 40), std::nullopt, OnCellBorder);
    EXPECT_EQ(own.Mismatches, 0);
    for (const QPoint border : {QPoint(120, 210), QPoint(159, 210), QPoint(130, 200), QPoint(130, 239)})
        EXPECT_EQ(field.pixel(border), Blue) << "the cell's own grid frame lies over its object";
}

INSTANTIATE_TEST_SUITE_P(Sheets, RaisedObject,
                         ::testing::Values(RaisedCase{"building", 2, 0, 16}, RaisedCase{"box", 1, 1, 4}),
                         [](const auto &info) { return std::string(info.param.Sheet); });

// The box sheet has no key colour, so its whole top strip counts: 4 rows of 40 pixels give 160
// opaque pixels.
TEST_F(Field, UnkeyedBoxShowsItsOwnTopRowsOverTheCellAbove)
{
    ASSERT_FALSE(Sheet("box").Transparent);
    Cell(3, 4).GroundIndex = 1;
    Cell(3, 5).ObjectIndex = 1;
    Cell(3, 5).CanDestroy = 1;
    const QImage field = Draw(true);
    const auto top = CompareSprite(field, Sheet("box"), 0, QPoint(120, 196), QRect(120, 196, 40, 4));
    EXPECT_EQ(top.Opaque, 4 * 40);
    EXPECT_EQ(top.Mismatches, 0);
}

struct ObjectCase
{
    int ObjectIndex;
    int CanDestroy;
    const char *Sheet;
    int Pattern;
};

class ObjectFromSheet : public Field, public ::testing::WithParamInterface<ObjectCase>
{};

TEST_P(ObjectFromSheet, DrawsThePatternOfTheSheetTheCellNames)
{
    const ObjectCase &c = GetParam();
    Cell(7, 6).ObjectIndex = c.ObjectIndex;
    Cell(7, 6).CanDestroy = static_cast<std::uint8_t>(c.CanDestroy);
    const QImage field = Draw(false);
    const auto &sheet = Sheet(c.Sheet);
    // The allowed rectangle reaches up by the sheet's lift, so a tall building is not counted as
    // lit outside its cell.
    const QRect cell(280, 240 - SheetLift(sheet), 40, 40 + SheetLift(sheet));
    const auto drawn = CompareSprite(field, sheet, c.Pattern, cell.topLeft(), cell, Black);
    EXPECT_EQ(drawn.Mismatches, 0);
    EXPECT_GT(drawn.Opaque, 0);
    EXPECT_EQ(LitOutside(field, cell), 0);
}

// In every case the pattern is ObjectIndex minus one. CanDestroy 1 gives a box for object 2 but a
// building for object 5, and 7 selects the box just as 1 would.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectFromSheet,
                         ::testing::Values(ObjectCase{5, 1, "building", 4}, ObjectCase{2, 1, "box", 1},
                                           ObjectCase{4, 0, "building", 3}, ObjectCase{1, 0, "building", 0},
                                           ObjectCase{3, 7, "box", 2}),
                         [](const auto &info) {
                             const ObjectCase &c = info.param;
                             // Builds a name of letters, digits and underscores only, such as
                             // "object5_destroy1_building4".
                             return "object" + std::to_string(c.ObjectIndex) + "_destroy" +
                                    std::to_string(c.CanDestroy) + "_" + c.Sheet + std::to_string(c.Pattern);
                         });

// The map rules, lint and the palettes count patterns and cut buttons by the table of pages,
// without loading the art: the art shipped must agree with it.
TEST_F(Field, TheTableOfPagesAgreesWithTheSheets)
{
    // Patterns lie side by side, so a sheet's width must be the button width times the pattern
    // count. The button must also fit in the picture's height.
    for (const TPageInfo &page : Pages) {
        SCOPED_TRACE(std::string(page.Sheet));
        const TPictureCollectionItem &sheet = Sheet(std::string(page.Sheet).c_str());
        EXPECT_EQ(sheet.PatternCount(), page.PatternCount);
        EXPECT_EQ(sheet.Picture.width(), page.ButtonWidth * page.PatternCount);
        EXPECT_LE(page.ButtonHeight, sheet.Picture.height());
    }
}

// Each bad value is placed at both corners and at an inner cell. An empty keep rectangle makes
// every non-black pixel count.
TEST_F(Field, ValuesOutOfRangeDrawNothing)
{
    const int buildings = Sheet("building").PatternCount();
    const int boxes = Sheet("box").PatternCount();
    const int tiles = Sheet("tile").PatternCount();
    // Ground and object values go one past the sheet, negative, or to the int limits, with
    // CanDestroy both 0 and 1.
    const TMapCell cells[] = {
        {tiles + 1, 0, 0, 0, {}}, {-1, 0, 0, 0, {}}, {INT_MIN, 0, 0, 0, {}}, {0, buildings + 1, 0, 0, {}},
        {0, boxes + 1, 0, 1, {}}, {0, -3, 0, 0, {}}, {0, INT_MAX, 0, 0, {}}, {0, INT_MIN, 0, 1, {}},
    };
    EXPECT_EQ(tiles, 5) << "ground 6 is one past the last tile";
    for (const TMapCell &cell : cells) {
        Doc.FMap[0][0] = cell;
        Doc.FMap[14][12] = cell;
        Doc.FMap[5][1] = cell;
        EXPECT_EQ(LitOutside(Draw(false), QRect()), 0)
            << "ground " << cell.GroundIndex << " object " << cell.ObjectIndex;
    }
}

TEST_F(Field, PlayerStartNearTheCornerIsClipped)
{
    // Player 1's marker leaves only 10 by 20 pixels on the field. Player 2 starts exactly at the
    // field's far corner, so none of its marker shows.
    Doc.FPlayers[0] = {590, 500};
    Doc.FPlayers[1] = {600, 520};
    QImage field(FieldWidth, FieldHeight, QImage::Format_RGB32);
    field.fill(Qt::black);
    TDXCanvas canvas(field);
    const QRgb label = qRgb(1, 254, 3);
    canvas.FontColor = QColor(label);
    // DrawField draws the labels on the canvas it is given, so the colour set here is the labels'
    // colour.
    DrawField(Doc, *Images, canvas, field, TFieldOptions{false, true});

    const QRect visible(590, 500, 10, 20);
    EXPECT_EQ(LitOutside(field, visible), 0);
    int frame = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const QRgb pixel = field.pixel(x, y);
            // Only the marker's left and top edges fall inside the field.
            const bool onFrame = x == 590 || y == 500;
            frame += pixel == Blue;
            EXPECT_TRUE(pixel == label || pixel == (onFrame ? Blue : Black)) << x << "," << y;
        }
    }
    EXPECT_GT(frame, 0);
    EXPECT_EQ(field.pixel(590, 519), Blue) << "the frame's left edge runs to the field's bottom";
}

TEST_F(Field, PlayerStartsFarOutsideDrawNothing)
{
    // Starts at or near the int limits must not put any pixel on the field.
    const TPlayerStart far[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX - 20, 0}, {0, INT_MIN + 10}};
    for (const TPlayerStart &start : far) {
        Doc.FPlayers = {start, start};
        EXPECT_EQ(LitOutside(Draw(false, true), QRect()), 0) << start.X << "," << start.Y;
    }
}

TEST_F(Field, PlayerMarkersAreLabelledInTheCanvasCurrentFontOverTheCells)
{
    Doc.FPlayers[0] = {80, 80};
    Doc.FPlayers[1] = {200, 120};
    // Ground is filled under the markers so they are drawn over the cells.
    Doc.FillGround(2, 5);
    QImage field(FieldWidth, FieldHeight, QImage::Format_RGB32);
    field.fill(Qt::black);
    TDXCanvas canvas(field);
    canvas.FontColor = QColor(1, 254, 3);
    DrawField(Doc, *Images, canvas, field, TFieldOptions{false, true});
    // DrawField must leave the canvas released.
    EXPECT_FALSE(canvas.Acquired());

    const QRgb label = qRgb(1, 254, 3);
    int inside = 0;
    int outside = 0;
    const QRect markers[] = {QRect(80, 80, 40, 40), QRect(200, 120, 40, 40)};
    // A label pixel counts as inside if it lies within its marker or up to 40 pixels to its right.
    const auto nearMarker = [&](int x, int y) { // a label may run past its frame to the right
        return markers[0].adjusted(0, 0, 40, 0).contains(x, y) || markers[1].adjusted(0, 0, 40, 0).contains(x, y);
    };
    for (int y = 0; y < FieldHeight; ++y)
        for (int x = 0; x < FieldWidth; ++x)
            if (field.pixel(x, y) == label)
                ++(nearMarker(x, y) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    for (const QRect &m : markers) {
        // Points on a marker's left edge and its bottom-right corner must show the frame's blue
        // over the ground.
        EXPECT_EQ(field.pixel(m.topLeft() + QPoint(0, 30)), Blue);
        EXPECT_EQ(field.pixel(m.bottomRight()), Blue);
    }
}

TEST_F(Field, MissingSheetIsReportedByName)
{
    TDXImageList onlyTiles;
    // The list holds only the tile sheet, so drawing fails on the first other sheet it needs and
    // names it.
    onlyTiles.Add(Sheet("tile"));
    QImage field(FieldWidth, FieldHeight, QImage::Format_RGB32);
    TDXCanvas canvas(field);
    try {
        DrawField(Doc, onlyTiles, canvas, field, TFieldOptions{});
        FAIL() << "no error";
    } catch (const EPictureCollectionError &error) {
        EXPECT_STREQ(error.what(), "Image 'building' not found");
    }
}

} // namespace
