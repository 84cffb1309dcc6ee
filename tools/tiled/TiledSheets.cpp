/*
 * Describes the program's tile sheets as Tiled tilesets and reads their pictures. SheetTilesets
 * walks TilePages in order and builds one tileset per page with SheetTileset, giving each the next
 * free gid. SheetTileset takes the pattern size and key colour from the sheet's table entry, reads
 * the picture's size from its PNG header, and derives the column and tile counts from the two.
 * Every page except GroundPage also gets CanDestroy and CanMove int properties on each tile, taken
 * from ToolFlags.
 */
#include "TiledSheets.h"

#include "MapTiles.h"
#include "TiledNames.h"

#include <QFile>
#include <QSize>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{
// A PNG starts with its 8-byte signature, then the IHDR chunk: length, type, then width and
// height as big-endian 32-bit numbers.
QSize PngSize(const QByteArray &png)
{
    // Reads four bytes from `at` as one big-endian number: bytes 00 00 01 40 give 320. Width sits
    // at 16 because the 8-byte signature, the 4-byte length and the 4-byte type come first, and
    // height follows at 20.
    const auto word = [&png](qsizetype at) {
        std::uint32_t value = 0;
        for (qsizetype i = 0; i < 4; ++i)
            value = value << 8 | std::uint8_t(png[at + i]);
        return int(value);
    };
    return {word(16), word(20)};
}

// The table keeps a colour as red + 256 * green + 65536 * blue.
QString ColorName(TColor color)
{
    const auto channel = [color](int shift) {
        return QString::number((color >> shift) & 0xFF, 16).rightJustified(2, u'0');
    };
    // Writes the channels back as #RRGGBB, so red 255 alone (value 0x0000FF) becomes "#ff000000"'s
    // first three pairs, "#ff0000".
    return u'#' + channel(0) + channel(8) + channel(16);
}

TTiledProperties FlagProperties(TTile tile)
{
    const TObjectFlags flags = ToolFlags(tile);
    // In the order of their names, as Tiled writes properties.
    return {{CanDestroyProperty.toString(), u"int"_s, int(flags.CanDestroy)},
            {CanMoveProperty.toString(), u"int"_s, int(flags.CanMove)}};
}

TTiledTileset SheetTileset(int page, int firstGid)
{
    const TSheetInfo &sheet = SheetOfPage(page);
    const QSize size = PngSize(SheetPicture(page));
    TTiledTileset tileset{.FirstGid = firstGid,
                          .Name = QString::fromLatin1(sheet.Name),
                          .TileWidth = sheet.PatternWidth,
                          .TileHeight = sheet.PatternHeight,
                          .Columns = size.width() / sheet.PatternWidth,
                          .Image = SheetPictureName(page),
                          .ImageWidth = size.width(),
                          .ImageHeight = size.height()};
    // Integer division drops any partial row or column: a 320 x 96 picture cut into 32 x 32
    // patterns gives 10 columns times 3 rows, 30 tiles.
    tileset.TileCount = tileset.Columns * (size.height() / sheet.PatternHeight);
    if (sheet.Transparent)
        tileset.Trans = ColorName(sheet.TransparentColor);
    // Ground tiles carry no flags; the keys are pattern indices, which are the tile ids local to
    // this tileset.
    if (page != GroundPage)
        for (int pattern = 0; pattern < tileset.TileCount; ++pattern)
            tileset.TileProperties[pattern] = FlagProperties({page, pattern});
    return tileset;
}
} // namespace

const TSheetInfo &SheetOfPage(int page)
{
    // The page's sheet name must be present in SheetTable, because the found entry is dereferenced
    // as it is.
    return *std::ranges::find(SheetTable, PageSheetName(page), &TSheetInfo::Name);
}

std::vector<TTiledTileset> SheetTilesets()
{
    std::vector<TTiledTileset> tilesets;
    // Gid 0 stands for an empty cell, so numbering starts at 1; a first tileset of 30 tiles makes
    // the second one start at gid 31.
    int firstGid = 1;
    for (const int page : TilePages) {
        tilesets.push_back(SheetTileset(page, firstGid));
        firstGid += tilesets.back().TileCount;
    }
    return tilesets;
}

QString SheetPictureName(int page)
{
    return QString::fromLatin1(PageSheetName(page)) + u".png"_s;
}

QByteArray SheetPicture(int page)
{
    QFile picture(QString::fromLatin1(SheetOfPage(page).Picture));
    // A picture that cannot be opened throws std::runtime_error naming the file.
    if (!picture.open(QIODevice::ReadOnly))
        throw std::runtime_error("the program holds no picture " + picture.fileName().toStdString());
    return picture.readAll();
}
