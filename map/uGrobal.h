#pragma once

#include "TMemoryStream.h"

/// Compresses the whole of `source` (from its first byte, whatever its position) into one
/// zlib stream written at `destination`'s position: level 9, deflate, 15 window bits,
/// memory level 8, default strategy. Throws ECompressionError("error") on any zlib failure,
/// leaving `destination` untouched.
void CompressStream(TMemoryStream &source, TMemoryStream &destination);

/// Inflates the bytes from `source`'s position to its end and writes the result at
/// `destination`'s position, then sets `destination`'s position to 0. An empty rest writes
/// nothing. Bytes after the end of the stream are ignored. Throws EDecompressionError("error")
/// on any failure (including a stream that needs a preset dictionary or ends early),
/// leaving `destination` untouched.
void DecompressStream(TMemoryStream &source, TMemoryStream &destination);
