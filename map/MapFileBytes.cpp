/*
 * Compresses a document's image with CompressStream and pairs the bytes with a rate: the
 * compressed size as a percentage of the raw size, with halves rounded to even.
 */
#include "MapFileBytes.h"

#include "TMemoryStream.h"
#include "uGrobal.h"

#include <cfenv>
#include <cmath>

namespace
{
// Halves go to the even neighbour, as the rate has always been rounded.
int RoundHalfEven(long double value)
{
    // The rounding mode is set for this call and then restored, so the caller's floating-point
    // state is left as it was; 12.5 gives 12 and 13.5 gives 14.
    const int previousMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(value);
    std::fesetround(previousMode);
    return static_cast<int>(rounded);
}
} // namespace

TMapFileBytes BuildMapFile(const TMapDocument &document)
{
    const TMapImage image = document.Image();
    TMemoryStream raw(image);
    TMemoryStream compressed;
    CompressStream(raw, compressed);

    TMapFileBytes file;
    file.Bytes = compressed.Bytes();
    file.Rate =
        RoundHalfEven(100.0L / static_cast<long double>(raw.Size()) * static_cast<long double>(compressed.Size()));
    return file;
}

std::string RateMessage(int rate)
{
    return "Stream Compression Rate: " + std::to_string(rate) + " %";
}
