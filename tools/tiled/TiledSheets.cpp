#include "TiledSheets.h"

#include "MapFile.h"
#include "MapTiles.h"
#include "TiledNames.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{
QString PictureName(int page)
{
    return QString::fromLatin1(PageSheetName(page)) + u".png"_s;
}

QString Resource(const TSheetInfo &sheet)
{
    return QString::fromLatin1(sheet.Picture);
}

// The table keeps a colour as red + 256 * green + 65536 * blue.
QString ColorName(TColor color)
{
    const auto channel = [color](int shift) { return QString::number((color >> shift) & 0xFF, 16).rightJustified(2, u'0'); };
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
    const QSize size = QImageReader(Resource(sheet)).size();
    TTiledTileset tileset{.FirstGid = firstGid, .Name = QString::fromLatin1(sheet.Name),
                          .TileWidth = sheet.PatternWidth, .TileHeight = sheet.PatternHeight,
                          .Columns = size.width() / sheet.PatternWidth, .Image = PictureName(page),
                          .ImageWidth = size.width(), .ImageHeight = size.height()};
    tileset.TileCount = tileset.Columns * (size.height() / sheet.PatternHeight);
    if (sheet.Transparent)
        tileset.Trans = ColorName(sheet.TransparentColor);
    if (page != GroundPage)
        for (int pattern = 0; pattern < tileset.TileCount; ++pattern)
            tileset.TileProperties[pattern] = FlagProperties({page, pattern});
    return tileset;
}
} // namespace

const TSheetInfo &SheetOfPage(int page)
{
    return *std::ranges::find(SheetTable, PageSheetName(page), &TSheetInfo::Name);
}

std::vector<TTiledTileset> SheetTilesets()
{
    std::vector<TTiledTileset> tilesets;
    int firstGid = 1;
    for (const int page : TilePages) {
        tilesets.push_back(SheetTileset(page, firstGid));
        firstGid += tilesets.back().TileCount;
    }
    return tilesets;
}

void WriteSheetPictures(const std::filesystem::path &folder)
{
    for (const int page : TilePages) {
        QFile picture(Resource(SheetOfPage(page)));
        if (!picture.open(QIODevice::ReadOnly))
            throw std::runtime_error("the program holds no picture " + picture.fileName().toStdString());
        const QByteArray bytes = picture.readAll();
        WriteFileWithoutLoss(ResolveWriteTarget(folder / PictureName(page).toStdString()),
                             std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())));
    }
}
