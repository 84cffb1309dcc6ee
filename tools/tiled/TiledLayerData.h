#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

/// The global tile ids of a tile layer's data as Tiled stores it: `encoding` "csv" (numbers
/// separated by commas) or "base64" (little-endian 32-bit ids, with `compression` "", "zlib"
/// or "gzip"). Throws ETiledError when the data is not readable, is compressed with anything
/// else (zstd among them), or does not hold exactly `count` ids.
std::vector<std::uint32_t> DecodeLayerData(QStringView encoding, QStringView compression, const QByteArray &text,
                                           std::size_t count);

/// The ids as Tiled writes CSV layer data: one line of `width` ids per row, each row but the
/// last ending in a comma, between a line break before the first and after the last.
QByteArray CsvLayerData(const std::vector<std::uint32_t> &gids, int width);
