// Tile layer data as Tiled stores it, decoded in process: every encoding and compression, and
// every way the data can be wrong or too much.
#include "TiledLayerData.h"
#include "TiledMap.h"
#include "TiledTestData.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{
constexpr std::size_t FieldTiles = 195;

// 1, 2, ..., 195 with a flipped tile last: every byte of a gid is told apart.
QList<quint32> SomeGids()
{
    QList<quint32> gids(FieldTiles);
    std::iota(gids.begin(), gids.end(), 1u);
    gids.back() = 0x80000005;
    return gids;
}

TEST(TiledLayerData, DecodesEveryEncodingAndRefusesBadData)
{
    const QList<quint32> gids = SomeGids();
    QByteArray csv;
    for (const quint32 gid : gids)
        csv += QByteArray::number(gid) + ",\n";
    csv.chop(2);
    const QByteArray raw = LittleEndian(gids);
    struct Case
    {
        const char *What;
        QStringView Encoding;
        QStringView Compression;
        QByteArray Text;
        std::optional<std::string> Error; ///< nothing: decodes to SomeGids()
    };
    const Case cases[] = {
        {"csv", u"csv", u"", csv, {}},
        {"base64", u"base64", u"", raw.toBase64(), {}},
        {"base64 with line breaks", u"base64", u"", "\n   " + raw.toBase64(QByteArray::Base64Encoding) + "\n  ", {}},
        {"zlib", u"base64", u"zlib", Deflate(raw, 15).toBase64(), {}},
        {"gzip", u"base64", u"gzip", Deflate(raw, 31).toBase64(), {}},
        {"csv one short", u"csv", u"", csv.left(csv.lastIndexOf(',')), "the layer data holds 194 tiles, not 195"},
        {"csv not a number", u"csv", u"", "x," + csv, "'x' in the CSV layer data is not a tile id"},
        {"csv past 32 bits", u"csv", u"", csv + ",4294967296", "'4294967296' in the CSV layer data is not a tile id"},
        {"base64 not whole tiles", u"base64", u"", raw.left(raw.size() - 1).toBase64(),
         "the layer data is 779 bytes, not a whole number of tiles"},
        {"base64 one tile more", u"base64", u"", (raw + raw.left(4)).toBase64(),
         "the layer data holds 196 tiles, not 195"},
        {"not base64", u"base64", u"", "@@@@", "the base64 layer data is not base64"},
        {"zlib damaged", u"base64", u"zlib", Deflate(raw, 15).left(20).toBase64(),
         "the compressed layer data is damaged"},
        {"gzip as zlib", u"base64", u"zlib", Deflate(raw, 31).toBase64(), "the compressed layer data is damaged"},
        {"a bomb", u"base64", u"gzip", Deflate(QByteArray(1 << 20, '\0'), 31).toBase64(),
         "the layer data holds more than 195 tiles"},
        {"zstd", u"base64", u"zstd", raw.toBase64(),
         "zstd-compressed layer data cannot be read; save the map with zlib, gzip or no compression"},
        {"another compression", u"base64", u"lzma", raw.toBase64(), "unknown layer data compression 'lzma'"},
        {"another encoding", u"hex", u"", raw.toHex(), "unknown layer data encoding 'hex'"},
    };
    const std::vector<std::uint32_t> expected(gids.begin(), gids.end());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        try {
            EXPECT_EQ(DecodeLayerData(c.Encoding, c.Compression, c.Text, FieldTiles), expected);
            EXPECT_FALSE(c.Error) << "decoded";
        } catch (const ETiledError &error) {
            EXPECT_EQ(error.what(), c.Error.value_or("decoded"));
        }
    }
}

TEST(TiledLayerData, OnlyALayerOfTheFieldsSizeIsRead)
{
    EXPECT_EQ(FieldLayerTiles(15, 13), FieldTiles);
    const std::pair<int, int> others[] = {{13, 15}, {16, 13}, {0, 0}, {-1, 1}, {-15, -13}, {2147483647, 2147483647}};
    for (const auto &[width, height] : others) {
        try {
            FieldLayerTiles(width, height);
            ADD_FAILURE() << width << " x " << height << " read";
        } catch (const ETiledError &error) {
            EXPECT_EQ(error.what(), u"the layer is %1 x %2 tiles, not 15 x 13"_s.arg(width).arg(height).toStdString());
        }
    }
}

TEST(TiledLayerData, CsvIsWrittenAsTiledWritesIt)
{
    EXPECT_EQ(CsvLayerData({1, 2, 3, 4, 5, 6}, 3), "\n1,2,3,\n4,5,6\n");
    const QList<quint32> some = SomeGids();
    const std::vector<std::uint32_t> gids(some.begin(), some.end());
    EXPECT_EQ(DecodeLayerData(u"csv", u"", CsvLayerData(gids, 15), FieldTiles), gids);
}
} // namespace
