#pragma once

#include "TiledMap.h"

#include <QByteArray>
#include <QString>

#include <optional>

/// The two files of Tiled that the bridge reads and writes.
enum class TTiledFormat {
    Tmx,  ///< XML: ".tmx" maps, ".tsx" tilesets
    Json, ///< ".tmj" or ".json" maps, ".tsj" or ".json" tilesets
};

/// The format a file's name says, by its extension in any letter case; nothing for another.
std::optional<TTiledFormat> TiledFormatOf(const QString &path);

/// Reads a map, and each tileset it keeps in a file of its own (found beside the map, in
/// either format), into one TTiledMap. Throws ETiledError naming the file and what is wrong,
/// EFOpenError when a file cannot be read.
TTiledMap ReadTiledMap(const QString &path, TTiledFormat format);

/// The map as a file of `format`.
QByteArray WriteTiledMap(const TTiledMap &map, TTiledFormat format);

// The formats themselves. A tileset kept in a file of its own is read with only FirstGid and
// Source set; ReadTiledMap reads that file.
TTiledMap ReadTmx(const QByteArray &text);
TTiledTileset ReadTsx(const QByteArray &text);
QByteArray WriteTmx(const TTiledMap &map);
TTiledMap ReadTiledJson(const QByteArray &text);
TTiledTileset ReadTiledJsonTileset(const QByteArray &text);
QByteArray WriteTiledJson(const TTiledMap &map);
