#pragma once

#include "TMapDocument.h"

#include <cstdint>
#include <string>
#include <vector>

/// A map file ready to be written: the zlib stream of the image and its compression rate.
struct TMapFileBytes
{
    std::vector<std::uint8_t> Bytes;
    int Rate = 0; ///< Round(100 / raw size * compressed size), halves to even
};

/// Compresses the document's image into the bytes of a map file.
TMapFileBytes BuildMapFile(const TMapDocument &document);

/// "Stream Compression Rate: <rate> %"
std::string RateMessage(int rate);
