// Feeds arbitrary bytes to the Tiled bridge's TMX and JSON readers, map and tileset alike, and
// maps whatever they read onto a map document. A reader may refuse with ETiledError and
// nothing else (an std::bad_alloc or any other exception ends the run as a finding). A map that
// import takes must survive the way back, exported again and imported as the same document,
// unless its tiles carry flags no tool writes, which export keeps only with --lossy.
#include "MapTiles.h"
#include "TiledExport.h"
#include "TiledFormats.h"
#include "TiledImport.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace
{
void CheckTheWayBack(const TMapDocument &document)
{
    const TMapTiles tiles = MapToTiles(document);
    if (tiles.Lost.empty() && !(MapOfTiledMap(TiledMapOfTiles(tiles, true)).Document == document))
        std::abort();
}

template <typename TRead> void TryToMap(TRead read, const QByteArray &bytes)
{
    try {
        CheckTheWayBack(MapOfTiledMap(read(bytes)).Document);
    } catch (const ETiledError &) {
    }
}

template <typename TRead> void TryToRead(TRead read, const QByteArray &bytes)
{
    try {
        read(bytes);
    } catch (const ETiledError &) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    TryToMap(ReadTmx, bytes);
    TryToMap(ReadTiledJson, bytes);
    TryToRead(ReadTsx, bytes);
    TryToRead(ReadTiledJsonTileset, bytes);
    return 0;
}
