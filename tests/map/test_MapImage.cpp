/*
 * Checks the flat byte image of a map document and reading it back. Each cell takes 12 bytes:
 * ground and object as 32-bit little-endian numbers, then the move flag, the destroy flag and two
 * reserved bytes. Cells run column by column with the row as the inner index, and the two player
 * starts follow from byte 2340 at 8 bytes each. ApplyImage overwrites only as many bytes as it is
 * given.
 */
#include "LayoutExample.h"
#include "MapTestSupport.h"
#include "TMapDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace maptest;

namespace
{
TEST(MapImage, LayoutExampleHasItsBytesAndZerosElsewhere)
{
    const TMapImage image = LayoutExample().Image();
    // Cell (3, 5) is cell 3 × 13 + 5 = 44 and starts at 44 × 12 = 528, so its object index is byte
    // 532.
    const Bytes cell(image.begin() + 528, image.begin() + 540);
    EXPECT_EQ(cell, (Bytes{0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes player2(image.begin() + 2348, image.end());
    EXPECT_EQ(player2, (Bytes{0x30, 0x02, 0, 0, 0xE0, 0x01, 0, 0}));
    for (std::size_t i = 0; i < 2348; ++i) {
        if (i != 532) {
            ASSERT_EQ(image[i], 0) << "byte " << i;
        }
    }
}

TEST(MapImage, FieldsAreLittleEndianInTheirOwnPlaces)
{
    TMapDocument document;
    TMapCell &last = document.FMap[14][12];
    last.GroundIndex = -2;
    last.ObjectIndex = 0x01020304;
    last.CanMove = 0x11;
    last.CanDestroy = 0x22;
    last.Reserved[0] = 0x33;
    last.Reserved[1] = 0x44;
    document.FPlayers[0] = {-1, 0x7FFFFFFF};
    const TMapImage image = document.Image();
    // The last cell (14, 12) is cell 194 and starts at 2328; -2 is stored as FE FF FF FF.
    EXPECT_EQ(Bytes(image.begin() + 2328, image.begin() + 2340),
              (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(Bytes(image.begin() + 2340, image.begin() + 2348),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(MapImage, ApplyingAFullImageRestoresEveryByte)
{
    const Bytes pattern = Pattern(MapImageSize);
    TMapDocument document;
    document.ApplyImage(pattern);
    const TMapImage image = document.Image();
    EXPECT_TRUE(std::equal(image.begin(), image.end(), pattern.begin()));
    // Cell (1, 2) starts at 156 + 24 = 180: its reserved bytes are image bytes 190 and 191.
    EXPECT_EQ(document.FMap[1][2].Reserved[0], pattern[190]);
    EXPECT_EQ(document.FMap[1][2].Reserved[1], pattern[191]);
}

TEST(MapImage, ShortAndLongImagesReplaceOnlyWhatTheyReach)
{
    // The lengths stop inside the last cell's reserved bytes, at the end of the cells (2340),
    // inside the starts and at the image's end (2356), so a field can be replaced only partly.
    for (std::size_t length : {0u, 1u, 100u, 2339u, 2340u, 2341u, 2350u, 2355u, 2356u, 3000u}) {
        SCOPED_TRACE(length);
        TMapDocument document;
        document.ApplyImage(Pattern(MapImageSize, 100)); // "before": every byte set
        const TMapImage before = document.Image();
        const Bytes loaded = Pattern(length, 7);
        document.ApplyImage(loaded);

        TMapImage expected = before;
        std::copy_n(loaded.begin(), std::min(length, MapImageSize), expected.begin());
        EXPECT_EQ(document.Image(), expected);
    }
}

TEST(MapImage, HundredBytesReachTheGroundOfTheNinthCell)
{
    TMapDocument document;
    for (auto &column : document.FMap)
        for (TMapCell &cell : column)
            cell = TMapCell{9, 9, 1, 1, {9, 9}};
    document.ApplyImage(Bytes(100, 0));
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(document.FMap[0][row], TMapCell{}) << "row " << row;
    // Eight cells fill bytes 0 to 95, so bytes 96 to 99 reach the ground of cell (0, 8) and
    // nothing more.
    EXPECT_EQ(document.FMap[0][8].GroundIndex, 0);
    EXPECT_EQ(document.FMap[0][8].ObjectIndex, 9);
    EXPECT_EQ(document.FMap[0][9], (TMapCell{9, 9, 1, 1, {9, 9}}));
    EXPECT_EQ(document.FMap[1][0], (TMapCell{9, 9, 1, 1, {9, 9}}));
}
} // namespace
