#include "ZlibInflate.h"

#include "StreamErrors.h"

#include <zlib.h>

#include <array>

namespace
{
class TInflater
{
public:
    explicit TInflater(TDeflateWrapper wrapper)
    {
        // zlib reads a gzip wrapper when 16 is added to the window bits.
        const int windowBits = wrapper == TDeflateWrapper::Gzip ? MAX_WBITS + 16 : MAX_WBITS;
        if (inflateInit2(&FStream, windowBits) != Z_OK)
            throw EDecompressionError();
    }
    ~TInflater() { inflateEnd(&FStream); }
    TInflater(const TInflater &) = delete;
    TInflater &operator=(const TInflater &) = delete;

    z_stream &Stream() { return FStream; }

private:
    z_stream FStream{};
};

// Z_BUF_ERROR only says that no progress was possible in this call; it is fatal when the
// input has run out before the stream's end, which is a truncated stream.
bool IsFailure(int result, bool inputEnded, const z_stream &stream)
{
    if (result == Z_NEED_DICT)
        return true; // no dictionary is ever supplied
    if (result == Z_BUF_ERROR)
        return inputEnded && stream.avail_in == 0;
    return result < 0;
}
} // namespace

void InflateZlib(const TInflateSource &source, const TInflateSink &sink, TDeflateWrapper wrapper)
{
    std::span<const std::uint8_t> piece = source();
    if (piece.empty())
        return;

    TInflater inflater(wrapper);
    z_stream &stream = inflater.Stream();
    std::array<std::uint8_t, 16 * 1024> out;
    bool inputEnded = false;
    for (;;) {
        if (stream.avail_in == 0 && !inputEnded) {
            stream.next_in = const_cast<Bytef *>(piece.data()); // zlib never writes its input
            stream.avail_in = static_cast<uInt>(piece.size());
        }
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = out.size() - stream.avail_out;
        if (produced > 0)
            sink(std::span<const std::uint8_t>(out.data(), produced));
        if (result == Z_STREAM_END)
            return;
        if (IsFailure(result, inputEnded, stream))
            throw EDecompressionError();
        if (stream.avail_in == 0 && !inputEnded) {
            piece = source();
            inputEnded = piece.empty();
        }
    }
}
